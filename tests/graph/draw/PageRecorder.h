#pragma once
// Listens to the drawing layer while a page is drawn and keeps every shape as
// it was asked for, in canvas coordinates, for tests that check a plot's
// geometry and texts without reading pixels.
#include <cmath>
#include <string>
#include <vector>

#include "canvas/DrawPictureBox.h"

class PageRecorder {
public:
    using Shape = DrawPictureBox::DrawnShape;
    using Kind = Shape::Kind;

    std::vector<Shape> shapes;

    PageRecorder() {
        DrawPictureBox::setDrawListener([this](const Shape& s) { shapes.push_back(s); });
    }
    ~PageRecorder() { DrawPictureBox::setDrawListener({}); }
    PageRecorder(const PageRecorder&) = delete;
    PageRecorder& operator=(const PageRecorder&) = delete;

    void clear() { shapes.clear(); }

    std::vector<Shape> of(Kind kind) const {
        std::vector<Shape> found;
        for (const auto& s : shapes)
            if (s.kind == kind) found.push_back(s);
        return found;
    }
    std::vector<Shape> lines() const { return of(Kind::Line); }
    std::vector<Shape> solidLines() const {
        std::vector<Shape> found;
        for (const auto& s : lines())
            if (s.style == 0) found.push_back(s);
        return found;
    }
    std::vector<Shape> dottedLines() const {
        std::vector<Shape> found;
        for (const auto& s : lines())
            if (s.style == 2) found.push_back(s);
        return found;
    }
    std::vector<Shape> points() const { return of(Kind::Point); }
    std::vector<Shape> boxes() const { return of(Kind::Box); }
    std::vector<Shape> texts() const { return of(Kind::Text); }
    std::vector<std::string> textStrings() const {
        std::vector<std::string> found;
        for (const auto& s : texts()) found.push_back(s.text);
        return found;
    }
    // Texts drawn with exactly this string.
    std::vector<Shape> texts(const std::string& text) const {
        std::vector<Shape> found;
        for (const auto& s : texts())
            if (s.text == text) found.push_back(s);
        return found;
    }
    // The one text of this string; a default shape with an empty text when it
    // was not drawn exactly once.
    Shape text(const std::string& t) const {
        const auto found = texts(t);
        return found.size() == 1 ? found.front() : Shape{};
    }
    // Lines between the two points (either way round) within tol.
    int countLines(float x1, float y1, float x2, float y2, float tol = 1e-3f) const {
        int n = 0;
        for (const auto& s : lines()) {
            const bool same =
                near(s.x1, x1, tol) && near(s.y1, y1, tol) && near(s.x2, x2, tol) && near(s.y2, y2, tol);
            const bool swapped =
                near(s.x1, x2, tol) && near(s.y1, y2, tol) && near(s.x2, x1, tol) && near(s.y2, y1, tol);
            n += same || swapped;
        }
        return n;
    }

    static bool near(float a, float b, float tol) { return std::fabs(a - b) <= tol; }
};

// The portrait page point of a canvas point.
struct PortraitPoint {
    float x, y;
};
inline PortraitPoint portraitOf(float canvasX, float canvasY) { return {canvasY, 23.8f - canvasX}; }
