"""Helpers of the scripts that write fixture sites: files are written as the
store writes them (Windows-1252, CR LF) under one site folder, or copied from
the fixtures of the records under tests/data."""
import os

data = os.path.dirname(os.path.abspath(__file__))


class SiteWriter:
    def __init__(self, site):
        self.site = site

    def write(self, rel, lines):
        path = os.path.join(self.site, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))

    def copy(self, src, rel, edit=None):
        path = os.path.join(self.site, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(os.path.join(data, src), "rb") as f:
            content = f.read()
        if edit:
            content = edit(content)
        with open(path, "wb") as f:
            f.write(content)
