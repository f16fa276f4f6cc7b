#pragma once
// Reading back a written .docx for the tests: the parts of the zip package and
// their XML as a small tree, read with Qt's XML reader (which also refuses XML
// that is not well formed).
#include <zip.h>

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QXmlStreamReader>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ChildProgram.h"
#include "support/Guard.h"

namespace testdocx {

inline std::map<std::string, std::string> unzip(const std::string& bytes) {
    std::map<std::string, std::string> parts;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) throw std::runtime_error("no zip source");
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_source_free(source);
        throw std::runtime_error("not a zip archive");
    }
    const zip_int64_t n = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
        zip_file_t* f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        std::string data(static_cast<size_t>(st.size), '\0');
        if (st.size > 0) zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        parts[st.name] = data;
    }
    zip_close(archive);
    return parts;
}

// The time each entry of a zip archive gives, by its name.
inline std::map<std::string, time_t> entryTimes(const std::string& bytes) {
    std::map<std::string, time_t> times;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) throw std::runtime_error("no zip source");
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        zip_source_free(source);
        throw std::runtime_error("not a zip archive");
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME))
            times[st.name] = st.mtime;
    }
    zip_close(archive);
    return times;
}

struct Node {
    std::string name;
    std::map<std::string, std::string> attrs;
    std::vector<Node> children;
    std::string text;

    std::string attr(const std::string& key) const {
        const auto it = attrs.find(key);
        return it == attrs.end() ? std::string() : it->second;
    }
    // Pointers into a node last as long as the node: none are taken from a temporary.
    const Node* child(const std::string& n) const&& = delete;
    const Node* at(const std::string& path) const&& = delete;
    std::vector<const Node*> all(const std::string& n) const&& = delete;
    std::vector<const Node*> kids(const std::string& n) const&& = delete;

    const Node* child(const std::string& n) const& {
        for (const Node& c : children) {
            if (c.name == n) return &c;
        }
        return nullptr;
    }
    // The child at a path of names ("w:pPr/w:spacing"); none when missing.
    const Node* at(const std::string& path) const& {
        const Node* node = this;
        size_t start = 0;
        while (node && start <= path.size()) {
            const size_t slash = path.find('/', start);
            node = node->child(path.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return node;
    }
    std::string attrAt(const std::string& path, const std::string& key) const {
        const Node* n = at(path);
        return n ? n->attr(key) : std::string("(none)");
    }
    // Every descendant of that name, in document order.
    void collect(const std::string& n, std::vector<const Node*>& out) const {
        for (const Node& c : children) {
            if (c.name == n) out.push_back(&c);
            c.collect(n, out);
        }
    }
    std::vector<const Node*> all(const std::string& n) const& {
        std::vector<const Node*> out;
        collect(n, out);
        return out;
    }
    // Direct children of that name.
    std::vector<const Node*> kids(const std::string& n) const& {
        std::vector<const Node*> out;
        for (const Node& c : children) {
            if (c.name == n) out.push_back(&c);
        }
        return out;
    }
};

// Reads the element the reader has just started, with everything in it.
inline Node readElement(QXmlStreamReader& reader) {
    Node n;
    n.name = reader.qualifiedName().toString().toStdString();
    for (const QXmlStreamAttribute& a : reader.attributes())
        n.attrs[a.qualifiedName().toString().toStdString()] = a.value().toString().toStdString();
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            n.children.push_back(readElement(reader));
        else if (reader.isEndElement())
            break;
        else if (reader.isCharacters())
            n.text += reader.text().toString().toStdString();
    }
    return n;
}

inline Node parse(const std::string& xml) {
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    Node root;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) root = readElement(reader);
    }
    if (reader.hasError()) throw std::runtime_error("bad XML: " + reader.errorString().toStdString());
    return root;
}

// The text of a paragraph as a reader shows it: tabs as TAB, line breaks as
// LF, page breaks as FF.
inline std::string text(const Node& p) {
    std::string out;
    for (const Node* r : p.kids("w:r")) {
        for (const Node& c : r->children) {
            if (c.name == "w:t") out += c.text;
            if (c.name == "w:tab") out += '\t';
            if (c.name == "w:br") out += c.attr("w:type") == "page" ? '\f' : '\n';
        }
    }
    return out;
}

// Body paragraphs (outside tables) and tables, in order.
inline std::vector<const Node*> bodyBlocks(const Node& document) {
    std::vector<const Node*> out;
    if (const Node* body = document.child("w:body")) {
        for (const Node& c : body->children) {
            if (c.name == "w:p" || c.name == "w:tbl") out.push_back(&c);
        }
    }
    return out;
}

// The texts of the cells of a table, row by row; a cell's paragraphs joined by LF.
inline std::vector<std::vector<std::string>> cellTexts(const Node& table) {
    std::vector<std::vector<std::string>> rows;
    for (const Node* tr : table.kids("w:tr")) {
        std::vector<std::string> row;
        for (const Node* tc : tr->kids("w:tc")) {
            std::string t;
            bool first = true;
            for (const Node* p : tc->kids("w:p")) {
                if (!first) t += '\n';
                t += text(*p);
                first = false;
            }
            row.push_back(t);
        }
        rows.push_back(row);
    }
    return rows;
}

// What python-docx, a reader independent of the program, finds in the .docx
// file (tests/report/read_docx.py prints it as JSON).
inline QJsonObject readIndependently(const std::filesystem::path& path) {
    ChildProgram python;
    EXPECT_TRUE(python.start("/usr/bin/python3",
                             {std::string(ZELK_SOURCE_DIR) + "/tests/report/read_docx.py", path.string()}));
    const auto exit = python.wait(kGiveUpMs);
    EXPECT_EQ(exit, 0) << python.takeError();
    return QJsonDocument::fromJson(QByteArray::fromStdString(python.takeOutput())).object();
}

}  // namespace testdocx
