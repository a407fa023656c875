// A drawing to print and preview, and the probe of a page that shows it:
// A4 landscape with the frame, a yellow sheet with a black grid (neither may
// show on a page), a line of 100 mm on paper through the origin at 1:100,
// and a line on a hidden layer.
#pragma once

#include "document/TVklGra.h"
#include "entities/core/CLine.h"

#include <QColor>
#include <QImage>
#include <QPointF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vkl::test {

inline constexpr double PrintedDrawingScale = 100.0;
inline constexpr int PrintedDrawingHiddenLayer = 3;

// A4 landscape with the frame (20 mm margin on the left, 10 elsewhere), a
// yellow sheet with a black grid that must not print, one line of 100 mm on
// paper through the origin at 1:100, and a vertical line on a hidden layer.
inline std::unique_ptr<TVklGra> PrintedDrawing()
{
    auto document = std::make_unique<TVklGra>();
    document->backgroundColor = 0x00FFFF;
    document->settings.scale = PrintedDrawingScale;
    document->settings.showGrid = 1;
    document->settings.gridColor = 0;
    document->settings.gridPenStyle = 0;
    document->AddEntity(std::make_unique<CLine>(CVklPos(-5000, 0), CVklPos(5000, 0)));
    auto hidden = std::make_unique<CLine>(CVklPos(3000, -6000), CVklPos(3000, 6000));
    hidden->layer = PrintedDrawingHiddenLayer;
    document->AddEntity(std::move(hidden));
    TLayerItem row;
    row.number = PrintedDrawingHiddenLayer;
    row.state = LayerStateText(LayerHidden);
    document->layers.push_back(row);
    TPrintSettings settings;
    settings.Set(9, 1, QStringLiteral("A4"));
    document->SetPrintSettings(settings);
    document->SetModified(0);
    return document;
}

// A page and the place of the drawing's origin on it, in pixels.
class PageProbe {
public:
    PageProbe(QImage page, QPointF centre, double dpi) : page_(std::move(page)), centre_(centre), dpi_(dpi) {}

    // The darkest grey level within 2 pixels of the paper point (x, y) mm
    // from the origin, y up.
    int Darkest(double xMm, double yMm) const
    {
        const int px = static_cast<int>(std::lround(centre_.x() + xMm / 25.4 * dpi_));
        const int py = static_cast<int>(std::lround(centre_.y() - yMm / 25.4 * dpi_));
        int darkest = 255;
        for (int y = py - 2; y <= py + 2; ++y)
            for (int x = px - 2; x <= px + 2; ++x)
                if (page_.valid(x, y))
                    darkest = std::min(darkest, qGray(page_.pixel(x, y)));
        return darkest;
    }
    bool Ink(double xMm, double yMm) const { return Darkest(xMm, yMm) < 160; }
    // Exactly white around the point: no sheet colour, no grid, nothing drawn.
    bool White(double xMm, double yMm) const
    {
        const int px = static_cast<int>(std::lround(centre_.x() + xMm / 25.4 * dpi_));
        const int py = static_cast<int>(std::lround(centre_.y() - yMm / 25.4 * dpi_));
        for (int y = py - 2; y <= py + 2; ++y)
            for (int x = px - 2; x <= px + 2; ++x)
                if (page_.valid(x, y) && QColor(page_.pixel(x, y)) != QColor(Qt::white))
                    return false;
        return true;
    }

private:
    QImage page_;
    QPointF centre_;
    double dpi_;
};

// What every printed page of the drawing shows.
inline void ExpectPrintedDrawing(const PageProbe& page)
{
    // The frame at sheet scale: its left edge 128.5 mm and its right edge
    // 138.5 mm from the sheet's centre, its top 95 mm above it.
    EXPECT_TRUE(page.Ink(-128.5, -20));
    EXPECT_TRUE(page.Ink(138.5, 20));
    EXPECT_TRUE(page.Ink(0, 95));
    EXPECT_TRUE(page.White(-124, -20));
    // The line at 1:100: 50 mm either side of the origin on paper.
    EXPECT_TRUE(page.Ink(45, 0));
    EXPECT_TRUE(page.Ink(-45, 0));
    EXPECT_TRUE(page.White(56, 0));
    EXPECT_TRUE(page.White(-56, 0));
    // Neither the yellow sheet nor its grid (a line every 10 mm), nor the
    // line of the hidden layer 30 mm right of the origin.
    EXPECT_TRUE(page.White(20, 40));
    EXPECT_TRUE(page.White(30, 45));
    EXPECT_TRUE(page.White(30, 20));
}

} // namespace vkl::test
