/*
 * Turns the document model into a .docx package, a zip archive of XML parts. PackageWriter works
 * as a stream: pictures go straight into the archive, while body blocks become XML that is
 * deflated piece by piece into a second sink. finish() then copies the body into the archive and
 * adds the headers, styles, settings and relationships. The content types are made last but placed
 * first, so the output is head, archive and tail in that order. The first error is kept; after it
 * no more content is accepted and no package is handed out.
 */
#include "report/docx/DocxPackage.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "base/Rounding.h"
#include "report/docx/XmlWriter.h"
#include "report/docx/ZipWriter.h"

namespace docx {
namespace {
const char* const kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* const kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const kWp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
const char* const kA = "http://schemas.openxmlformats.org/drawingml/2006/main";
const char* const kPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";
// Common start of the relationship types; relationship() appends the last word, such as "image".
const char* const kRelTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string headerPartName(size_t h) { return "header" + std::to_string(h + 1) + ".xml"; }
std::string headerRelId(size_t h) { return "rIdH" + std::to_string(h + 1); }
// Relative to the word folder: addMedia puts "word/" in front, while the relationship uses the
// name as it is.
std::string mediaPartName(size_t m) { return "media/image" + std::to_string(m + 1) + ".png"; }
std::string mediaRelId(size_t m) { return "rIdI" + std::to_string(m + 1); }

// Swaps the byte order to the red, green, blue of the file: 255 becomes FF0000 and 16711680
// becomes 0000FF. The masks drop the top byte, so the text has six digits whatever the value.
std::string hexColour(int32_t wordColour) {
    // Word colours hold red in the low byte.
    const auto v = static_cast<uint32_t>(wordColour);
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", v & 0xFFu, (v >> 8) & 0xFFu, (v >> 16) & 0xFFu);
    return text;
}

const char* alignmentValue(Alignment a) {
    switch (a) {
        case Alignment::Center:
            return "center";
        case Alignment::Right:
            return "right";
        case Alignment::Justify:
            return "both";
        // Leaves the switch for the common return, which also covers a value outside the
        // enumeration.
        case Alignment::Left:
            break;
    }
    return "left";
}

// Prefixes must be declared on the root element of a part that uses them, so the document and each
// header call this right after opening their root.
void namespaces(XmlWriter& x) {
    x.attribute("xmlns:w", kW);
    x.attribute("xmlns:r", kR);
    x.attribute("xmlns:wp", kWp);
    x.attribute("xmlns:a", kA);
    x.attribute("xmlns:pic", kPic);
}

// Writes the elements that the body and the headers have in common. It holds only references, so
// the XML writer and the drawing counter must outlive it. Every start() needs its end() on all
// paths, or the elements that follow end up nested in the wrong place.
class PartWriter {
public:
    PartWriter(XmlWriter& x, int64_t& drawingId) : x_(x), drawingId_(drawingId) {}

    void runProperties(const Font& f) {
        x_.start("w:rPr");
        x_.start("w:rFonts");
        x_.attribute("w:ascii", f.name);
        x_.attribute("w:hAnsi", f.name);
        x_.attribute("w:cs", f.name);
        x_.end();
        if (f.bold) x_.empty("w:b");
        if (f.italic) x_.empty("w:i");
        // Letter spacing is in twentieths of a point, font sizes are in half points: a size of 9.5
        // is written as 19.
        if (f.spacing != 0.0f) x_.empty("w:spacing", "w:val", twips(f.spacing));
        x_.empty("w:sz", "w:val", halfPoints(f.size));
        x_.empty("w:szCs", "w:val", halfPoints(f.size));
        x_.end();
    }

    // The unit of w:line depends on the rule: twentieths of a point for exact and minimum spacing,
    // 240ths of a line for "auto".
    void spacing(const ParagraphFormat& f) {
        x_.start("w:spacing");
        x_.attribute("w:before", twips(f.spaceBefore));
        x_.attribute("w:after", twips(f.spaceAfter));
        switch (f.lineRule) {
            case LineRule::Exactly:
                x_.attribute("w:line", twips(f.lineSpacing));
                x_.attribute("w:lineRule", "exact");
                break;
            case LineRule::AtLeast:
                x_.attribute("w:line", twips(f.lineSpacing));
                x_.attribute("w:lineRule", "atLeast");
                break;
            case LineRule::Multiple:
                // A spacing of 18 on the 12-point line gives 360, the same as one and a half
                // lines.
                x_.attribute("w:line",
                             static_cast<int64_t>(Rounding::halfEven(f.lineSpacing / 12.0 * 240.0)));
                x_.attribute("w:lineRule", "auto");
                break;
            case LineRule::OnePointFive:
                x_.attribute("w:line", 360);
                x_.attribute("w:lineRule", "auto");
                break;
            case LineRule::Double:
                x_.attribute("w:line", 480);
                x_.attribute("w:lineRule", "auto");
                break;
            case LineRule::Single:
                x_.attribute("w:line", 240);
                x_.attribute("w:lineRule", "auto");
                break;
        }
        x_.end();
    }

    // The schema fixes the order of the children of w:pPr, so a new property must be put in its
    // place, not at the end. With null `sections` a section end is not written; cells and headers
    // pass null.
    void paragraphProperties(const Paragraph& p, const Content* sections) {
        const ParagraphFormat& f = p.format;
        x_.start("w:pPr");
        if (f.keepWithNext) x_.empty("w:keepNext");
        if (f.keepTogether) x_.empty("w:keepLines");
        if (f.pageBreakBefore) x_.empty("w:pageBreakBefore");
        if (p.pageNumberFrame) {
            x_.start("w:framePr");
            x_.attribute("w:wrap", "around");
            x_.attribute("w:vAnchor", "text");
            x_.attribute("w:hAnchor", "margin");
            x_.attribute("w:xAlign", "right");
            x_.attribute("w:y", 1);
            x_.end();
        }
        // Written only when switched off, as widow control is on by default.
        if (!f.widowControl) x_.empty("w:widowControl", "w:val", "0");
        spacing(f);
        if (f.leftIndent != 0.0f || f.rightIndent != 0.0f || f.firstLineIndent != 0.0f) {
            x_.start("w:ind");
            x_.attribute("w:left", twips(f.leftIndent));
            x_.attribute("w:right", twips(f.rightIndent));
            // A negative first-line indent becomes a positive hanging one: -18 points give
            // w:hanging 360.
            if (f.firstLineIndent >= 0.0f)
                x_.attribute("w:firstLine", twips(f.firstLineIndent));
            else
                x_.attribute("w:hanging", twips(-f.firstLineIndent));
            x_.end();
        }
        x_.empty("w:jc", "w:val", alignmentValue(f.alignment));
        // Inside w:pPr these are the properties of the paragraph mark, not of the text.
        runProperties(p.mark);
        // A section is described in the properties of its last paragraph. The final section has no
        // such paragraph here; finish() writes it at the end of the body.
        if (p.endsSection && sections) sectionProperties(*sections, *p.endsSection);
        x_.end();
    }

    // Serves both the sections closed by a paragraph and the last one. An index out of range
    // throws.
    void sectionProperties(const Content& content, size_t s) {
        const Section& section = content.sections.at(s);
        const PageSetup& ps = section.setup;
        x_.start("w:sectPr");
        // Without a reference the section goes on showing the header of the section before it.
        if (section.header) {
            x_.start("w:headerReference");
            x_.attribute("w:type", "default");
            x_.attribute("r:id", headerRelId(*section.header));
            x_.end();
        }
        x_.empty("w:type", "w:val", section.start == SectionStart::Continuous ? "continuous" : "nextPage");
        x_.start("w:pgSz");
        x_.attribute("w:w", twips(ps.pageWidth));
        x_.attribute("w:h", twips(ps.pageHeight));
        // This only labels the page. Width and height are written as given, so a landscape set-up
        // must already have its long side as the width.
        if (ps.orientation == 1) x_.attribute("w:orient", "landscape");
        x_.end();
        x_.start("w:pgMar");
        x_.attribute("w:top", twips(ps.topMargin));
        x_.attribute("w:right", twips(ps.rightMargin));
        x_.attribute("w:bottom", twips(ps.bottomMargin));
        x_.attribute("w:left", twips(ps.leftMargin));
        x_.attribute("w:header", twips(ps.headerDistance));
        x_.attribute("w:footer", twips(ps.footerDistance));
        x_.attribute("w:gutter", 0);
        x_.end();
        x_.start("w:cols");
        x_.attribute("w:num", ps.columns);
        x_.attribute("w:space", twips(ps.columnSpacing));
        x_.end();
        x_.end();
    }

    // Writes a picture in the line or floating in front of the text. Sizes and offsets are EMU
    // already and go out unconverted.
    void picture(const Placement& pic) {
        // Raised before use, so ids start at 1. The counter is shared by body and headers, which
        // keeps ids unique across the package.
        const int64_t id = ++drawingId_;
        x_.start("w:drawing");
        x_.start(pic.floating ? "wp:anchor" : "wp:inline");
        for (const char* d : {"distT", "distB", "distL", "distR"}) x_.attribute(d, 0);
        if (pic.floating) {
            x_.attribute("simplePos", 0);
            // Using the id as the stacking height puts later floating pictures above earlier ones.
            x_.attribute("relativeHeight", id);
            x_.attribute("behindDoc", 0);
            x_.attribute("locked", 0);
            x_.attribute("layoutInCell", 1);
            x_.attribute("allowOverlap", 1);
            // The schema demands this element even though the attribute simplePos="0" makes
            // readers ignore it.
            x_.start("wp:simplePos");
            x_.attribute("x", 0);
            x_.attribute("y", 0);
            x_.end();
            x_.start("wp:positionH");
            x_.attribute("relativeFrom", "column");
            x_.start("wp:posOffset");
            x_.text(std::to_string(pic.offsetX));
            x_.end();
            x_.end();
            x_.start("wp:positionV");
            x_.attribute("relativeFrom", "paragraph");
            x_.start("wp:posOffset");
            x_.text(std::to_string(pic.offsetY));
            x_.end();
            x_.end();
        }
        x_.start("wp:extent");
        x_.attribute("cx", pic.cx);
        x_.attribute("cy", pic.cy);
        x_.end();
        x_.start("wp:effectExtent");
        for (const char* e : {"l", "t", "r", "b"}) x_.attribute(e, 0);
        x_.end();
        // No wrapping, together with behindDoc 0, lets the picture lie over the text without
        // moving it.
        if (pic.floating) x_.empty("wp:wrapNone");
        x_.start("wp:docPr");
        x_.attribute("id", id);
        x_.attribute("name", "Picture " + std::to_string(id));
        x_.end();
        x_.start("wp:cNvGraphicFramePr");
        x_.empty("a:graphicFrameLocks", "noChangeAspect", 1);
        x_.end();
        x_.start("a:graphic");
        x_.start("a:graphicData");
        x_.attribute("uri", kPic);
        x_.start("pic:pic");
        x_.start("pic:nvPicPr");
        x_.start("pic:cNvPr");
        x_.attribute("id", 0);
        x_.attribute("name", "image" + std::to_string(pic.media + 1) + ".png");
        x_.end();
        x_.empty("pic:cNvPicPr");
        x_.end();
        x_.start("pic:blipFill");
        // The picture is found through its relationship id, so the index must match the order in
        // which the media were added.
        x_.empty("a:blip", "r:embed", mediaRelId(pic.media));
        x_.start("a:stretch");
        x_.empty("a:fillRect");
        x_.end();
        x_.end();
        x_.start("pic:spPr");
        x_.start("a:xfrm");
        x_.start("a:off");
        x_.attribute("x", 0);
        x_.attribute("y", 0);
        x_.end();
        // Same size as wp:extent above; change both together, or the picture no longer fills its
        // frame.
        x_.start("a:ext");
        x_.attribute("cx", pic.cx);
        x_.attribute("cy", pic.cy);
        x_.end();
        x_.end();
        x_.start("a:prstGeom");
        x_.attribute("prst", "rect");
        x_.empty("a:avLst");
        x_.end();
        x_.end();
        x_.end();  // pic:pic
        x_.end();  // a:graphicData
        x_.end();  // a:graphic
        x_.end();  // wp:inline / wp:anchor
        x_.end();  // w:drawing
    }

    // A page number is a field spread over five runs: begin, instruction, separator, stored result
    // and end. Each run repeats the font, since run properties do not carry over to the next.
    void pageNumberField(const Font& font) {
        const auto fieldChar = [&](const char* type) {
            x_.start("w:r");
            runProperties(font);
            x_.empty("w:fldChar", "w:fldCharType", type);
            x_.end();
        };
        fieldChar("begin");
        x_.start("w:r");
        runProperties(font);
        x_.start("w:instrText");
        x_.attribute("xml:space", "preserve");
        x_.text(" PAGE ");
        x_.end();
        x_.end();
        fieldChar("separate");
        x_.start("w:r");
        runProperties(font);
        x_.start("w:t");
        // Stored result, shown until the reader works out the real page number.
        x_.text("1");
        x_.end();
        x_.end();
        fieldChar("end");
    }

    // Text, tabs and breaks of one font share a run.
    static bool inline_(const Run& r) {
        return r.kind == Run::Kind::Text || r.kind == Run::Kind::Tab || r.kind == Run::Kind::LineBreak ||
               r.kind == Run::Kind::PageBreak;
    }

    // Gathers neighbouring items of one font into a single w:r: text, tab, text in the same font
    // make one run with three children, and a change of font opens the next. Pictures and page
    // numbers break the chain.
    void runs(const std::vector<Run>& list) {
        size_t i = 0;
        while (i < list.size()) {
            const Run& run = list[i];
            if (run.kind == Run::Kind::PageNumber) {
                pageNumberField(run.font);
                ++i;
                continue;
            }
            x_.start("w:r");
            runProperties(run.font);
            if (run.kind == Run::Kind::Picture) {
                picture(run.picture);
                ++i;
            } else {
                size_t k = i;
                // Starts at `i` itself, which matches its own font, so the outer loop moves on.
                while (k < list.size() && inline_(list[k]) && list[k].font == run.font) {
                    const Run& part = list[k];
                    if (part.kind == Run::Kind::Text) {
                        x_.start("w:t");
                        // Without this, blanks at the start and end of the text would be lost.
                        x_.attribute("xml:space", "preserve");
                        x_.text(part.text);
                        x_.end();
                    } else if (part.kind == Run::Kind::Tab) {
                        x_.empty("w:tab");
                    } else if (part.kind == Run::Kind::LineBreak) {
                        x_.empty("w:br");
                    } else {
                        x_.empty("w:br", "w:type", "page");
                    }
                    ++k;
                }
                i = k;
            }
            x_.end();
        }
    }

    void paragraph(const Paragraph& p, const Content* sections) {
        x_.start("w:p");
        paragraphProperties(p, sections);
        runs(p.runs);
        x_.end();
    }

    // Takes the grid from the widths of the first row, so the other rows should have the same
    // columns. A table without rows has a column count of 0, which keeps front() from being
    // reached.
    void table(const Table& t) {
        const size_t columns = t.columnCount();
        x_.start("w:tbl");
        x_.start("w:tblPr");
        x_.start("w:tblW");
        x_.attribute("w:w", 0);
        x_.attribute("w:type", "auto");
        x_.end();
        if (t.rowsAlignment != Alignment::Left) x_.empty("w:jc", "w:val", alignmentValue(t.rowsAlignment));
        x_.start("w:tblBorders");
        for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
            x_.start(side);
            x_.attribute("w:val", "single");
            // Border widths are in eighths of a point, so this is a line of half a point.
            x_.attribute("w:sz", 4);
            x_.attribute("w:space", 0);
            x_.attribute("w:color", "auto");
            x_.end();
        }
        x_.end();
        // Fixed layout keeps the given widths; otherwise the reader would fit the columns to their
        // text.
        x_.empty("w:tblLayout", "w:type", "fixed");
        x_.end();
        x_.start("w:tblGrid");
        for (size_t c = 0; c < columns; ++c) x_.empty("w:gridCol", "w:w", twips(t.rows.front()[c].width));
        x_.end();
        for (const auto& row : t.rows) {
            x_.start("w:tr");
            for (const Cell& cell : row) this->cell(cell);
            x_.end();
        }
        x_.end();
    }

    // The children of w:tcPr have a fixed order as well, so new properties must go in their place.
    void cell(const Cell& c) {
        x_.start("w:tc");
        x_.start("w:tcPr");
        x_.start("w:tcW");
        x_.attribute("w:w", twips(c.width));
        x_.attribute("w:type", "dxa");
        x_.end();
        if (c.vMerge == Cell::Merge::Restart) x_.empty("w:vMerge", "w:val", "restart");
        // Without a value the element continues the merged cell above. Continued cells are still
        // written, as each row must cover the whole grid.
        if (c.vMerge == Cell::Merge::Continue) x_.empty("w:vMerge");
        if (c.shading) {
            x_.start("w:shd");
            x_.attribute("w:val", "clear");
            x_.attribute("w:color", "auto");
            x_.attribute("w:fill", hexColour(*c.shading));
            x_.end();
        }
        if (c.noWrap) x_.empty("w:noWrap");
        // A cell without margins of its own takes those of the default table style in stylesXml().
        if (c.margins) {
            x_.start("w:tcMar");
            const auto side = [&](const char* name, float points) {
                x_.start(name);
                x_.attribute("w:w", twips(points));
                x_.attribute("w:type", "dxa");
                x_.end();
            };
            side("w:top", c.margins->top);
            side("w:left", c.margins->left);
            side("w:bottom", c.margins->bottom);
            side("w:right", c.margins->right);
            x_.end();
        }
        if (c.fitText) x_.empty("w:tcFitText");
        x_.empty("w:vAlign", "w:val",
                 c.vAlign == CellAlignment::Center   ? "center"
                 : c.vAlign == CellAlignment::Bottom ? "bottom"
                                                     : "top");
        x_.end();
        // A cell must contain at least one paragraph, or Word reports the file as damaged.
        if (c.paragraphs.empty()) {
            paragraph(Paragraph{}, nullptr);
        } else {
            for (const Paragraph& p : c.paragraphs) paragraph(p, nullptr);
        }
        x_.end();
    }

private:
    XmlWriter& x_;
    // A reference, so that ids go on counting from one part to the next.
    int64_t& drawingId_;
};

// Builds one header as a complete part. The caller's drawing counter is passed in, so ids continue
// from those of the body.
std::string headerXml(const Header& header, int64_t& drawingId) {
    std::string out;
    XmlWriter x(out);
    PartWriter part(x, drawingId);
    x.declaration();
    x.start("w:hdr");
    namespaces(x);
    if (header.paragraphs.empty()) part.paragraph(Paragraph{}, nullptr);
    for (const Paragraph& p : header.paragraphs) part.paragraph(p, nullptr);
    x.end();
    return out;
}

// PartWriter names no style, so the two default styles here apply to its paragraphs and tables.
// The document defaults repeat those of Font and ParagraphFormat: 24 half points are 12 points,
// and 240 is a single line.
std::string stylesXml() {
    std::string out;
    XmlWriter x(out);
    x.declaration();
    x.start("w:styles");
    x.attribute("xmlns:w", kW);
    x.start("w:docDefaults");
    x.start("w:rPrDefault");
    x.start("w:rPr");
    x.start("w:rFonts");
    for (const char* a : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"}) x.attribute(a, "Times New Roman");
    x.end();
    x.empty("w:sz", "w:val", 24);
    x.empty("w:szCs", "w:val", 24);
    x.end();
    x.end();
    x.start("w:pPrDefault");
    x.start("w:pPr");
    x.start("w:spacing");
    x.attribute("w:after", 0);
    x.attribute("w:line", 240);
    x.attribute("w:lineRule", "auto");
    x.end();
    x.end();
    x.end();
    x.end();
    x.start("w:style");
    x.attribute("w:type", "paragraph");
    x.attribute("w:default", 1);
    x.attribute("w:styleId", "Normal");
    x.empty("w:name", "w:val", "Normal");
    x.empty("w:qFormat");
    x.end();
    x.start("w:style");
    x.attribute("w:type", "table");
    x.attribute("w:default", 1);
    x.attribute("w:styleId", "TableNormal");
    x.empty("w:name", "w:val", "Normal Table");
    x.start("w:tblPr");
    x.start("w:tblInd");
    x.attribute("w:w", 0);
    x.attribute("w:type", "dxa");
    x.end();
    x.start("w:tblCellMar");
    // Word's default cell margins: none above and below, 0.19 cm at the sides.
    const std::pair<const char*, int> margins[] = {
        {"w:top", 0}, {"w:left", 108}, {"w:bottom", 0}, {"w:right", 108}};
    for (const auto& [side, width] : margins) {
        x.start(side);
        x.attribute("w:w", width);
        x.attribute("w:type", "dxa");
        x.end();
    }
    x.end();
    x.end();
    x.end();
    x.end();
    return out;
}

std::string settingsXml() {
    std::string out;
    XmlWriter x(out);
    x.declaration();
    x.start("w:settings");
    x.attribute("xmlns:w", kW);
    // Shown in print layout, a whole page at a time.
    x.empty("w:view", "w:val", "print");
    x.start("w:zoom");
    x.attribute("w:val", "fullPage");
    x.attribute("w:percent", 100);
    x.end();
    x.empty("w:defaultTabStop", "w:val", 720);
    // Without this setting Word opens the document in compatibility mode.
    x.start("w:compat");
    x.start("w:compatSetting");
    x.attribute("w:name", "compatibilityMode");
    x.attribute("w:uri", "http://schemas.microsoft.com/office/word");
    x.attribute("w:val", "15");
    x.end();
    x.end();
    x.end();
    return out;
}

// Names the type of each part. Relationships and pictures are covered by their extension, but
// "xml" alone says too little, so each WordprocessingML part has an entry of its own. A part added
// in finish() needs one here too.
std::string contentTypesXml(const Content& content) {
    std::string out;
    XmlWriter x(out);
    x.declaration();
    x.start("Types");
    x.attribute("xmlns", "http://schemas.openxmlformats.org/package/2006/content-types");
    const auto def = [&](const char* extension, const char* type) {
        x.start("Default");
        x.attribute("Extension", extension);
        x.attribute("ContentType", type);
        x.end();
    };
    const auto over = [&](const std::string& part, const char* type) {
        x.start("Override");
        x.attribute("PartName", part);
        x.attribute("ContentType", type);
        x.end();
    };
    def("rels", "application/vnd.openxmlformats-package.relationships+xml");
    def("xml", "application/xml");
    def("png", "image/png");
    const std::string wml = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    over("/word/document.xml", (wml + "document.main+xml").c_str());
    over("/word/styles.xml", (wml + "styles+xml").c_str());
    over("/word/settings.xml", (wml + "settings+xml").c_str());
    for (size_t h = 0; h < content.headers.size(); ++h)
        over("/word/" + headerPartName(h), (wml + "header+xml").c_str());
    x.end();
    return out;
}

// The target is relative to the folder of the part that owns the relationships, which is why the
// document's own lack "word/".
void relationship(XmlWriter& x, const std::string& id, const std::string& type, const std::string& target) {
    x.start("Relationship");
    x.attribute("Id", id);
    x.attribute("Type", std::string(kRelTypes) + type);
    x.attribute("Target", target);
    x.end();
}

std::string packageRelsXml() {
    std::string out;
    XmlWriter x(out);
    x.declaration();
    x.start("Relationships");
    x.attribute("xmlns", "http://schemas.openxmlformats.org/package/2006/relationships");
    relationship(x, "rId1", "officeDocument", "word/document.xml");
    x.end();
    return out;
}

// Connects the ids used in the body with their parts. It builds them with the same functions as
// the body does, so the two cannot drift apart.
std::string documentRelsXml(const Content& content) {
    std::string out;
    XmlWriter x(out);
    x.declaration();
    x.start("Relationships");
    x.attribute("xmlns", "http://schemas.openxmlformats.org/package/2006/relationships");
    relationship(x, "rId1", "styles", "styles.xml");
    relationship(x, "rId2", "settings", "settings.xml");
    for (size_t h = 0; h < content.headers.size(); ++h)
        relationship(x, headerRelId(h), "header", headerPartName(h));
    for (size_t m = 0; m < content.media.size(); ++m)
        relationship(x, mediaRelId(m), "image", mediaPartName(m));
    x.end();
    return out;
}

}  // namespace

// Twentieths of a point, the unit of most lengths in the file: a page width of 595.35 points gives
// 11907.
int64_t twips(float points) {
    return static_cast<int64_t>(Rounding::halfEven(static_cast<double>(points) * 20.0));
}

int64_t halfPoints(float points) {
    return static_cast<int64_t>(Rounding::halfEven(static_cast<double>(points) * 2.0));
}

// --- The package ---------------------------------------------------------------------------------

// Where the package goes: the archive's entries after the content types (the
// pictures, then the body and the other parts), and beside it the deflated
// body, which grows while pictures are still coming.
struct PackageWriter::Files {
    // `zip` and `deflater` are bound through this->archive and this->body, because the parameters
    // of the same names are already moved from and null.
    Files(std::unique_ptr<ByteSink> archive, std::unique_ptr<ByteSink> body)
        : archive(std::move(archive)), body(std::move(body)), zip(*this->archive), deflater(*this->body) {}
    // Members are built in the order declared: the sinks must come before the zip and deflate
    // streams that write to them, and `xml` before `writer` and `part`.
    std::unique_ptr<ByteSink> archive;
    std::unique_ptr<ByteSink> body;
    ZipWriter zip;
    DeflateStream deflater;
    std::string xml;  // body XML not yet deflated
    // Refers to `xml` in this same object, so a Files must stay where it was made; the package
    // keeps it behind a pointer.
    XmlWriter writer{xml};
    int64_t drawingId = 0;
    PartWriter part{writer, drawingId};
};

// Keeps both the archive and the body in memory; inFolder() uses files instead.
PackageWriter::PackageWriter()
    : PackageWriter(std::make_unique<Files>(std::make_unique<StringSink>(), std::make_unique<StringSink>())) {
}

// Opens the document and its body. Both elements stay open while blocks arrive, and finish()
// closes them.
PackageWriter::PackageWriter(std::unique_ptr<Files> files) : files_(std::move(files)) {
    XmlWriter& x = files_->writer;
    x.declaration();
    x.start("w:document");
    namespaces(x);
    x.start("w:body");
}

// Defined here because destroying the pointer to Files needs its full definition.
PackageWriter::~PackageWriter() = default;

// Makes a package that works through two files in `folder`. Returns null if either cannot be
// created; the second is not tried when the first fails.
std::unique_ptr<PackageWriter> PackageWriter::inFolder(const std::filesystem::path& folder,
                                                       std::string* error) {
    auto archive = FileSink::create(folder, error);
    auto body = archive ? FileSink::create(folder, error) : nullptr;
    if (!archive || !body) return nullptr;
    std::unique_ptr<PackageWriter> package(
        new PackageWriter(std::make_unique<Files>(std::move(archive), std::move(body))));
    package->folder_ = folder;
    return package;
}

// Keeps the first message only, since later failures tend to follow from it. A non-empty `error_`
// is also the sign by which the other methods stop.
void PackageWriter::fail(const std::string& why) {
    if (!error_.empty()) return;
    error_ = why;
    // Where a temporary file failed, the system's reason and its folder.
    for (const ByteSink* sink : {files_->archive.get(), files_->body.get()}) {
        // The body's sink may be gone by now, as finish() releases it after copying.
        const std::string reason = sink ? sink->failure() : std::string();
        if (reason.empty()) continue;
        error_ += " (" + reason + "): " + folder_.string();
        break;
    }
}

// Names the picture by a running count, so pictures must come in the order of the document's media
// list, to which placements refer by index.
void PackageWriter::addMedia(std::string_view png) {
    if (finished_ || !error_.empty()) return;
    // Stored without compression, since PNG data is deflated already.
    if (!files_->zip.stored("word/" + mediaPartName(media_++), png))
        fail("the pictures of the document could not be written");
}

// Hands the waiting XML to the deflater and empties the buffer, so a long body does not pile up in
// memory.
void PackageWriter::drainBody() {
    if (!files_->deflater.add(files_->xml)) fail("the text of the document could not be written");
    files_->xml.clear();
}

// Writes the first `count` blocks that `content` holds at the moment. The caller must drop them
// from the body afterwards, or the next call or finish() writes them again.
void PackageWriter::addBlocks(const Content& content, size_t count) {
    if (finished_ || !error_.empty()) return;
    count = std::min(count, content.body.size());
    for (size_t b = 0; b < count; ++b) {
        if (const auto* p = std::get_if<Paragraph>(&content.body[b]))
            files_->part.paragraph(*p, &content);
        else
            files_->part.table(std::get<Table>(content.body[b]));
        // Checked between blocks, so the buffer can exceed the limit by up to one block, such as a
        // large table.
        if (files_->xml.size() >= DeflateStream::kPiece) drainBody();
    }
}

void PackageWriter::finish(const Content& content) {
    if (finished_) return;
    // Must come before the flag is set, as addBlocks() does nothing once the package is finished.
    addBlocks(content, content.body.size());
    finished_ = true;
    if (!error_.empty()) return;
    // The relationships list every picture of the content, so one that was never added would leave
    // a link to a part that does not exist.
    if (media_ != content.media.size()) return fail("the pictures of the document were not all written");
    XmlWriter& x = files_->writer;
    // The last section's properties go directly into w:body as its last child. The content must
    // have at least one section, or the index wraps round and the lookup throws.
    files_->part.sectionProperties(content, content.sections.size() - 1);
    // Closes w:body and then w:document, both open since the constructor.
    x.end();
    x.end();
    drainBody();
    if (!files_->deflater.finish()) fail("the text of the document could not be written");
    if (!error_.empty()) return;
    ZipWriter& zip = files_->zip;
    // The body is deflated already, so it is copied as it stands, with the checksum and size the
    // deflater kept.
    bool ok =
        zip.deflatedFrom("word/document.xml", files_->deflater.crc(), files_->deflater.size(), *files_->body);
    // Its bytes are in the archive now, so the sink can be released.
    files_->body.reset();
    // Headers come after the body, so their drawing ids follow on from it. The first failure ends
    // the loop and skips the parts below.
    for (size_t h = 0; ok && h < content.headers.size(); ++h)
        ok = zip.deflated("word/" + headerPartName(h), headerXml(content.headers[h], files_->drawingId));
    ok = ok && zip.deflated("word/styles.xml", stylesXml()) &&
         zip.deflated("word/settings.xml", settingsXml()) &&
         zip.deflated("word/_rels/document.xml.rels", documentRelsXml(content)) &&
         zip.deflated("_rels/.rels", packageRelsXml());
    if (!ok) return fail("the document could not be written");
    // The content types come first, as some readers expect: written apart,
    // before the entries already written.
    StringSink head;
    ZipWriter headZip(head);
    if (!headZip.deflated("[Content_Types].xml", contentTypesXml(content)))
        return fail("the document could not be written");
    std::vector<ZipWriter::Entry> entries = headZip.entries();
    for (ZipWriter::Entry e : zip.entries()) {
        // The archive counted offsets from its own start. With a head of 400 bytes in front, the
        // entry at 0 moves to 400.
        e.offset += head.size();
        entries.push_back(std::move(e));
    }
    head_ = head.bytes();
    // The directory follows head and archive, so its own position is the sum of their sizes.
    tail_ = ZipWriter::centralDirectory(entries, head.size() + files_->archive->size());
}

// Joins head, archive and tail. The result is empty before finish(), after an error, or if the
// archive cannot be read back.
std::string PackageWriter::bytes() const {
    if (!finished_ || !error_.empty()) return {};
    StringSink out;
    out.write(head_);
    if (!files_->archive->copyTo(out)) return {};
    out.write(tail_);
    return out.bytes();
}

// Writes the same three pieces in order and stops at the first that fails, which may leave part of
// the package in the file.
bool PackageWriter::writeTo(std::FILE* file) const {
    if (!finished_ || !error_.empty()) return false;
    return std::fwrite(head_.data(), 1, head_.size(), file) == head_.size() &&
           files_->archive->copyTo(file) && std::fwrite(tail_.data(), 1, tail_.size(), file) == tail_.size();
}

// Writes a document held whole in memory. The pictures go first, because finish() compares their
// number with the media list.
std::string packageBytes(const Content& content) {
    PackageWriter package;
    for (const Media& m : content.media) package.addMedia(m.png);
    package.finish(content);
    return package.bytes();
}

}  // namespace docx
