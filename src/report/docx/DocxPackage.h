#pragma once
// The document as a WordprocessingML package: its XML parts and the zip file
// that holds them.
#include <map>
#include <string>

#include "report/docx/DocxModel.h"

namespace docx {

// Every XML part of the package by its name in the package ("word/document.xml");
// the pictures ("word/media/imageN.png") are the content's own bytes.
std::map<std::string, std::string> xmlParts(const Content& content);

// The .docx file's bytes; empty when the zip archive could not be built.
std::string packageBytes(const Content& content);

// Lengths as the parts write them: twentieths of a point and half points,
// rounded halves to even.
int64_t twips(float points);
int64_t halfPoints(float points);

}  // namespace docx
