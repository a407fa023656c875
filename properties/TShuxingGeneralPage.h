// The property form's general page "一般属性" (`TabSheet1`): the style that
// every entity has (display name, layer, pen width, line style and colour,
// fill colour and fill style), and below it a block of size and outline
// fields that stays hidden unless the entities' kind shows some of it.
//
// Loading and writing the style is the form's (LoadGeneralProperties,
// ApplyGeneralProperties). The kinds whose own properties are a size or two
// and a flag (boxes, round shapes, the double-line family, splines and
// compound polylines) use the block: LoadKind shows and fills the part of it
// the kind uses, ApplyKind writes it back. The fields of the block that are
// visible take part in the input check of OK.
#pragma once

#include "properties/TShuxingPage.h"

class CRectangle;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vkl {
class ShapeSwatch;
class UpDownButtons;
} // namespace vkl

class TShuxingGeneralPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TShuxingGeneralPage(Tshuxingfm& form);

    QGroupBox* gbox;
    QLabel* Label15;
    QLineEdit* editname;
    QLabel* Label25;
    // Digits only; the up-down beside it steps it between 0 and 100.
    QLineEdit* gralayeredit;
    vkl::UpDownButtons* udGralay;
    QLabel* Label1;
    QLineEdit* edtLinewidth;
    // The up-down's own companion, hidden under edtLinewidth (0 to 500).
    QLineEdit* edtLineWhide;
    vkl::UpDownButtons* udLinew;
    QPushButton* btnLintStyle;
    vkl::ShapeSwatch* Shapepenstyle;
    QPushButton* btnLineColor;
    vkl::ShapeSwatch* Shapepencolor;
    QPushButton* btnBrushColor;
    vkl::ShapeSwatch* Shapebrushcolor;
    QPushButton* btnBrushStyle;
    // The fill style's sample.
    QWidget* pbbrush;

    // The size and outline block, hidden until a kind shows it. The unit
    // labels stay hidden: every opener of the form hides them.
    QLabel* lblength;
    QLineEdit* editlength;
    QLabel* lbdanwei;
    QLabel* lbwidth;
    QLineEdit* editwidth;
    QLabel* lbdanwei1;
    QLabel* lblRadius;
    QLineEdit* edtRadius;
    QCheckBox* cbklineclose;
    QCheckBox* chkFengkou1;
    QCheckBox* chkFengkou2;

    // Shows a field of the block: its label with the caption (sized to it)
    // and its edit with the text. The kinds that keep their main length in
    // the block (dimension line, tower crane) show editlength so too.
    void ShowField(QLabel* label, QLineEdit* edit, const QString& caption, const QString& text);
    // Shows one of the block's check boxes with its caption and state.
    void ShowCheck(QCheckBox* box, const QString& caption, bool checked);
    // Shows the lengths of a box's top side (editlength) and left side
    // (editwidth) with their captions.
    void ShowSides(const CRectangle& box, const QString& topCaption, const QString& leftCaption);

    // The block of the first entity's kind, as the kind table
    // (PropertyPageRegistry) names its rule: which fields show, with which
    // captions and values; other kinds leave it hidden.
    void LoadKind(const CEntity& first) override;
    // The block's fields into one entity of that kind.
    void ApplyKind(CEntity& entity) override;

protected:
    // The block's number fields, each only while it is shown.
    std::vector<QLineEdit*> CheckedFields() const override;
};
