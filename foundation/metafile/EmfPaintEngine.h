// A QPaintEngine that records what is painted as enhanced-metafile records.
//
// Geometry is mapped to device pixels by the painter's transform and written
// in 1/16 pixel units under a world transform of 1/16, so that anti-aliased
// drawings keep their sub-pixel positions. Pens become extended geometric pens
// (with user dash styles), brushes solid, hatched or DIB pattern brushes, text
// wide-character text records with their font, images DIB records.
#pragma once

#include <QBrush>
#include <QFont>
#include <QPaintEngine>
#include <QPen>
#include <QTransform>

#include <cstdint>
#include <vector>

namespace vkl {

class EmfRecordWriter;

class EmfPaintEngine : public QPaintEngine {
public:
    // Logical units per device pixel in the records.
    static constexpr int kSubPixel = 16;

    explicit EmfPaintEngine(EmfRecordWriter& writer);

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint* points, int pointCount, PolygonDrawMode mode) override;
    void drawLines(const QLineF* lines, int lineCount) override;
    void drawLines(const QLine* lines, int lineCount) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawRects(const QRect* rects, int rectCount) override;
    void drawEllipse(const QRectF& rect) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& origin, const QTextItem& item) override;
    Type type() const override { return QPaintEngine::User; }

private:
    struct PenKey {
        uint32_t style = 0;
        uint32_t width = 0;
        uint32_t color = 0;
        std::vector<uint32_t> dashes;
        bool operator==(const PenKey&) const = default;
    };

    void SelectPen();
    void SelectBrush();
    void SelectFont(const QFont& font, double pixelSize);
    uint32_t ReplaceObject(uint32_t& current, char* createRecord, uint32_t handle);
    void SelectStock(uint32_t& current, uint32_t stock);
    void SetFillMode(Qt::FillRule rule);
    void SetBackgroundMode(uint32_t mode);
    void SetTextColor(uint32_t color);
    void SetWorldTransform(const QTransform& logicalToDevice);
    void ApplyClip(const QPaintEngineState& state);
    void EmitPathRecords(const QPainterPath& devicePath);
    void AddStrokedBounds(const QRectF& deviceRect);
    double PenDeviceWidth() const;
    bool HasPen() const { return pen_.style() != Qt::NoPen; }
    bool HasBrush() const { return brush_.style() != Qt::NoBrush; }

    EmfRecordWriter& writer_;
    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    QBrush background_;
    Qt::BGMode backgroundMode_ = Qt::TransparentMode;
    QTransform baseline_;

    // What the records have selected so far.
    uint32_t penHandle_ = 0;
    uint32_t brushHandle_ = 0;
    uint32_t fontHandle_ = 0;
    PenKey penKey_;
    bool penValid_ = false;
    QBrush brushKey_;
    bool brushValid_ = false;
    QFont fontKey_;
    int32_t fontHeightKey_ = 0;
    bool fontValid_ = false;
    int fillMode_ = 0;
    uint32_t bkMode_ = 0;
    uint32_t textColor_ = 0xFFFFFFFFu;
    uint32_t bkColor_ = 0xFFFFFFFFu;
};

} // namespace vkl
