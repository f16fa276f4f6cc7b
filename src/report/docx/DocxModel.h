#pragma once
// The content of a word-processing document as the report writers build it:
// body blocks (paragraphs and tables), sections with their page set-up and page
// headers, and the pictures they show. Lengths are points unless a name says
// otherwise; picture extents are EMU (12700 to the point). Word colour values
// are red + 256 x green + 65536 x blue.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace docx {

inline constexpr int64_t kEmuPerPoint = 12700;

// Word's paragraph alignment values.
enum class Alignment : int16_t { Left = 0, Center = 1, Right = 2, Justify = 3 };
// Word's line spacing rules: single, one and a half, double, at least, exactly,
// multiple (the spacing then in points of a 12-point line).
enum class LineRule : int16_t {
    Single = 0,
    OnePointFive = 1,
    Double = 2,
    AtLeast = 3,
    Exactly = 4,
    Multiple = 5
};
// Word's vertical cell alignment values.
enum class CellAlignment : int16_t { Top = 0, Center = 1, Bottom = 3 };

struct Font {
    std::string name = "Times New Roman";
    float size = 12.0f;
    bool bold = false;
    bool italic = false;
    float spacing = 0.0f;  // added between characters; negative condenses
    bool operator==(const Font&) const = default;
};

// What a formatting command changes; members left empty stay as they are.
struct FontChange {
    std::optional<std::string> name;
    std::optional<float> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<float> spacing;
    void applyTo(Font& font) const;

    FontChange& setName(std::string v) { return name = std::move(v), *this; }
    FontChange& setSize(float v) { return size = v, *this; }
    FontChange& setBold(bool v) { return bold = v, *this; }
    FontChange& setItalic(bool v) { return italic = v, *this; }
    FontChange& setSpacing(float v) { return spacing = v, *this; }
};

// Font name, size and weight at once, the usual change.
inline FontChange fontOf(std::string name, float size, bool bold) {
    return FontChange{}.setName(std::move(name)).setSize(size).setBold(bold);
}

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    LineRule lineRule = LineRule::Single;
    float lineSpacing = 12.0f;
    float spaceBefore = 0.0f;
    float spaceAfter = 0.0f;
    float leftIndent = 0.0f;
    float rightIndent = 0.0f;
    float firstLineIndent = 0.0f;
    bool widowControl = true;
    bool keepWithNext = false;
    bool keepTogether = false;
    bool pageBreakBefore = false;
    bool operator==(const ParagraphFormat&) const = default;
};

struct ParagraphChange {
    std::optional<Alignment> alignment;
    std::optional<LineRule> lineRule;
    std::optional<float> lineSpacing;
    std::optional<float> spaceBefore;
    std::optional<float> spaceAfter;
    void applyTo(ParagraphFormat& format) const;

    ParagraphChange& setAlignment(Alignment v) { return alignment = v, *this; }
    ParagraphChange& setLineRule(LineRule v) { return lineRule = v, *this; }
    // A spacing in points given without a rule keeps an exact or minimum rule
    // and turns line counts into a multiple of 12 points.
    ParagraphChange& setLineSpacing(float v) { return lineSpacing = v, *this; }
    ParagraphChange& setSpaceBefore(float v) { return spaceBefore = v, *this; }
    ParagraphChange& setSpaceAfter(float v) { return spaceAfter = v, *this; }
    // Lines exactly this many points apart.
    ParagraphChange& setExactly(float v) { return lineRule = LineRule::Exactly, lineSpacing = v, *this; }
};

// A picture of the document's media list placed in a run: inline in the line,
// or floating in front of the text at an offset from the column and the paragraph.
struct Placement {
    size_t media = 0;
    int64_t cx = 0;  // EMU
    int64_t cy = 0;
    bool floating = false;
    int64_t offsetX = 0;  // EMU from the column's left edge (floating only)
    int64_t offsetY = 0;  // EMU from the paragraph's top (floating only)
};

struct Run {
    enum class Kind { Text, Tab, LineBreak, PageBreak, PageNumber, Picture };
    Kind kind = Kind::Text;
    std::string text;  // Kind::Text only
    Font font;
    Placement picture;  // Kind::Picture only
};

struct Paragraph {
    ParagraphFormat format;
    Font mark;  // the font of the paragraph mark, which text typed into the paragraph takes
    std::vector<Run> runs;
    // A page-number paragraph of a header: a frame at the right margin.
    bool pageNumberFrame = false;
    // The paragraph closes this section (its index in the document).
    std::optional<size_t> endsSection;
};

struct CellMargins {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
};

struct Cell {
    float width = 0.0f;
    CellAlignment vAlign = CellAlignment::Top;
    std::optional<CellMargins> margins;  // none: the table's default margins
    std::optional<int32_t> shading;      // Word colour of the background
    bool noWrap = false;
    bool fitText = false;
    enum class Merge { None, Restart, Continue } vMerge = Merge::None;
    std::vector<Paragraph> paragraphs;  // never empty
};

struct Table {
    std::vector<std::vector<Cell>> rows;
    Alignment rowsAlignment = Alignment::Left;
    size_t columnCount() const { return rows.empty() ? 0 : rows.front().size(); }
};

using Block = std::variant<Paragraph, Table>;

struct PageSetup {
    int16_t orientation = 0;  // 0 portrait, 1 landscape
    float pageWidth = 595.35f;
    float pageHeight = 841.995f;
    float topMargin = 70.875f;
    float bottomMargin = 70.875f;
    float leftMargin = 70.875f;
    float rightMargin = 70.875f;
    float headerDistance = 35.4375f;
    float footerDistance = 35.4375f;
    int16_t columns = 1;
    float columnSpacing = 36.0f;
    float textWidth() const { return pageWidth - leftMargin - rightMargin; }
};

struct Header {
    std::vector<Paragraph> paragraphs;  // never empty
};

enum class SectionStart { NewPage, Continuous };

struct Section {
    PageSetup setup;
    SectionStart start = SectionStart::NewPage;
    // The section's own page header; none while it is linked to the previous
    // section's header (the first section then has none at all).
    std::optional<size_t> header;
};

struct Media {
    std::string png;  // empty once written into the package
    int32_t pixelWidth = 0;
    int32_t pixelHeight = 0;
};

// The whole document.
struct Content {
    // A document written into its package as it goes holds only the blocks
    // from `firstBlock` on: those before it are in the package already.
    std::vector<Block> body;  // the last block is always a paragraph
    size_t firstBlock = 0;
    std::vector<Section> sections;
    std::vector<Header> headers;
    std::vector<Media> media;
};

}  // namespace docx
