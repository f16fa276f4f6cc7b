#pragma once
// Inserting text into a flow of paragraphs (the body, a cell, a header) the way
// a word processor takes typed text: into the final paragraph, in the font of
// its mark; each line end closes it and opens a new final paragraph with the
// same format and mark.
#include <string>
#include <string_view>
#include <utility>

#include "report/docx/DocxModel.h"

namespace docx {

// `final()` gives the flow's final paragraph, `append(p)` makes p the new final one.
template <class Final, class Append>
void insertText(std::string_view text, Final final, Append append) {
    std::string pending;
    const auto flush = [&] {
        if (pending.empty()) return;
        Paragraph& p = final();
        Run run;
        run.text = std::move(pending);
        run.font = p.mark;
        p.runs.push_back(std::move(run));
        pending.clear();
    };
    const auto special = [&](Run::Kind kind) {
        flush();
        Paragraph& p = final();
        Run run;
        run.kind = kind;
        run.font = p.mark;
        p.runs.push_back(std::move(run));
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            flush();
            Paragraph next;
            next.format = final().format;
            next.mark = final().mark;
            append(std::move(next));
        } else if (c == '\t') {
            special(Run::Kind::Tab);
        } else if (c == '\f') {
            special(Run::Kind::PageBreak);
        } else if (c == '\v') {
            special(Run::Kind::LineBreak);
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            pending += c;
        }
    }
    flush();
}

}  // namespace docx
