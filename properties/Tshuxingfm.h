// The property form "属性设置": the one modal form in which the user edits
// the selected entities. Its general page holds the style every entity has;
// each entity kind with properties of its own has a page of its own (or uses
// the size block of the general page). A kind's fields appear only when
// every entity handed to the form has the same type code; the values shown
// are the first entity's.
//
// The form works on the entities in place: it keeps pointers to entities
// the document owns, loads its controls from the first entity when it is
// made, and on OK writes the controls into every entity, once every checked
// field holds a number. Cancel writes nothing. The form adds and deletes no
// entity and does not touch the document: the opener redraws and records
// the undo step. One form serves one modal run.
#pragma once

#include "entities/core/CEntity.h"
#include "foundation/text/TFontRec.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CZqCusBrush;
class QColorDialog;
class QPushButton;
class QTabWidget;
class TArrowDBLinePage;
class TArrowLinePage;
class TBianyuanLinePage;
class TBiaoGaoLinePage;
class TCircleGangjinPage;
class TGangjinPage;
class TLGangjinPage;
class TLiangPage;
class TMTextPage;
class TRectGangjinPage;
class TShuxingGeneralPage;
class TShuxingPage;
class TTadiaoPage;
class TTieluPage;
class TTuliPage;
class TZBreakLinePage;
class TZhouXianPage;

class Tshuxingfm : public QDialog {
    Q_OBJECT

public:
    // The form on the entities (at least one, none of them null), in the
    // caller's order; the form keeps its own copy of the list and never
    // frees an entity. It is loaded at once (FormCreate).
    explicit Tshuxingfm(const vkl::EntityPtrList& entities, QWidget* owner = nullptr);
    ~Tshuxingfm() override;

    Tshuxingfm(const Tshuxingfm&) = delete;
    Tshuxingfm& operator=(const Tshuxingfm&) = delete;

    // The general page active, the controls loaded.
    void FormCreate();
    // The general page from the first entity.
    void LoadGeneralProperties();
    // The kind's page or block from the first entity, when all share its
    // type code.
    void LoadKindProperties();
    // True when every checked field of every page holds a number. Otherwise
    // the first one that does not gets its page brought forward and the
    // focus, "请输入数字!" is shown, and the answer is false.
    bool ValidatePropertyInput();
    // The general page into every entity, then (when all share a type code)
    // each entity's kind page.
    void ApplyGeneralProperties();
    void ApplyKindProperties(CEntity& entity);
    // OK: nothing is written unless every field passes the check; then all
    // is written and the form closes with Accepted. Cancel writes nothing.
    void okbutClick();
    void cancelbutClick();
    // Releases the pattern brush.
    void FormClose();

    // Makes a page's tab visible and the page the active one.
    void ShowPage(TShuxingPage* page);
    // Hides the two unit labels of the size block, as every opener does.
    void HideUnitLabels();

    // ---- The style controls of the general page and the font buttons.
    // None of them writes an entity: they change the samples and the form's
    // members, which OK writes.
    // The colour dialog on a sample's colour; OK makes it the sample's.
    void btnLineColorClick();
    void btnBrushColorClick();
    // The style chooser on its line-style page, preset with the sample's
    // pen style; OK gives the sample the chosen one.
    void btnLintStyleClick();
    // The style chooser on its fill-style and custom pages, preset with
    // FBrushStyle; OK takes the chosen fill style and the chooser's pattern
    // brush (which may be none) in place of the form's.
    void btnBrushStyleClick();
    // The fill sample: the hatch in black on white, or "实心" / "空心", in a
    // frame. The pattern brush does not show in it.
    void pbbrushPaint();
    // Steps the pen width in edtLinewidth by a quarter point, up (direction
    // > 0) or down, from the value cut to a quarter point; never below 0.
    void udLinewChangingEx(int direction);
    // The font dialog on a copy of FFontRec (no print colour); OK makes the
    // copy, with the screen colour chosen, the form's font. Every font button
    // of the kind pages runs it.
    void mtextfontbutClick();
    // The pages that take part for a type code, as the kind table
    // (PropertyPageRegistry) has them, in the order they load and write: the
    // general page first when the kind uses its size block, then the kind's
    // own page.
    std::vector<TShuxingPage*> PagesForType(std::int32_t type) const;
    // Every page in the order of the input check.
    std::vector<TShuxingPage*> PagesInCheckOrder() const;

    vkl::EntityPtrList FEntities;
    // The fill-style number written to every entity on OK (0 solid, 1 none,
    // 2 to 54 a hatch).
    std::int32_t FBrushStyle = 0;
    // The pattern brush written to every entity on OK (each takes its own
    // copy); owned by the form.
    std::unique_ptr<CZqCusBrush> FCusBrush;
    // The font that the text-bearing pages edit.
    TFontRec FFontRec;

    QTabWidget* pageshuxing;
    TShuxingGeneralPage* TabSheet1;
    TZBreakLinePage* tabzbreakline;
    TMTextPage* tabmtext;
    TArrowLinePage* tabarrowline;
    TTadiaoPage* tabtadiao;
    TTuliPage* tabtuli;
    TBianyuanLinePage* tabbianyuanline;
    TLiangPage* tabLiang;
    TGangjinPage* tabGangjin;
    TCircleGangjinPage* tabCircleGangjin;
    TRectGangjinPage* tabRectGangjin;
    TLGangjinPage* tabLGangjin;
    TZhouXianPage* tabZhouXian;
    TBiaoGaoLinePage* tabBiaoGaoLine;
    TTieluPage* tabTielu;
    TArrowDBLinePage* tabArrowdbLine;
    QWidget* pnlBot;
    QPushButton* okbut;
    QPushButton* cancelbut;
    // Serves the two colour buttons of the general page.
    QColorDialog* Colordlg;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Connects the style controls of the general page.
    void ConnectStyleControls();
    void AddPage(TShuxingPage* page);
    // Two or more entities whose type codes differ.
    bool MixedTypes() const;
    // The kind page of that class, or null before it is built.
    TShuxingPage* KindPage(const QMetaObject* page) const;
    template <typename Page> Page* KindPage() const { return qobject_cast<Page*>(KindPage(&Page::staticMetaObject)); }

    // The kind pages the form built from the kind table, in tab order.
    std::vector<std::pair<const QMetaObject*, TShuxingPage*>> kindPages_;
};
