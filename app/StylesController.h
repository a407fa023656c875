// The main window's style commands: the tool bar group that restyles every
// selected entity of the active drawing at once (line style, line colour,
// line width, fill style and pattern, fill colour, font); without a document
// window they do nothing. It works on the frame and the group's controls and
// owns the colour dialog the two colour buttons open.
#pragma once

#include "app/IMainFrame.h"

#include <QPointer>

#include <cstdint>

class CEntity;
class QColorDialog;
class QComboBox;
class QLineEdit;
class QToolButton;
class TUpDown;

namespace vkl {

// The controls of the style group, which the frame builds.
struct StyleControls {
    QToolButton& penStyle;
    // The line-style list, hidden until the line-style button opens it.
    QComboBox& penStyleList;
    QToolButton& penColour;
    QLineEdit& lineWidth;
    TUpDown& lineWidthArrows;
    QToolButton& fillStyle;
    QToolButton& fillColour;
    QToolButton& font;
};

class StylesController {
public:
    // Connects the controls to the commands.
    StylesController(IMainFrame& frame, const StyleControls& controls);
    // Takes its event hook off the width arrows, which outlive it.
    ~StylesController();
    StylesController(const StylesController&) = delete;
    StylesController& operator=(const StylesController&) = delete;

private:
    // Opens the line-style list under the line-style button ("请先选中图元！"
    // without a selection).
    void OpenPenStyleList();
    // The chosen line style (0 solid ... 5 no line) for every selected
    // entity; hides the list.
    void ApplyPenStyle(int index);
    // The colour dialog on the first selected entity's colour (the field);
    // OK gives the chosen colour to every selected entity (the setter).
    void Recolour(std::int32_t CEntity::*field, void (CEntity::*setter)(std::int32_t));
    // Enter in the width box: its number (0 for other text) as every
    // selected entity's pen width.
    void ApplyLineWidth();
    // The width box a quarter point up or down, then applied as Enter does.
    void StepLineWidth(int direction);
    // A release on the width arrows without a selection warns.
    void LineWidthArrowsReleased();
    // The style chooser on its fill pages; OK gives every selected entity
    // the fill style and a copy of the chosen pattern brush (or none).
    void ChooseFillStyle();
    // The font dialog on the first selected entity's font (no print
    // colour); OK gives it to every selected entity.
    void ChooseFont();

    IMainFrame& frame_;
    StyleControls controls_;
    QColorDialog* colourDialog_ = nullptr;
    // The hook that hears the releases on the width arrows.
    QPointer<QObject> arrowsHook_;
};

} // namespace vkl
