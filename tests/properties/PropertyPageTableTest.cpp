// Which pages of the property form each type code takes, and what the
// general page's size block shows and writes for it, over every code the
// entity factory makes: the pages in their order, the tabs that show and the
// page in front after loading, the block's controls that show with their
// texts, and the entity's record after OK with every shown field changed.
#include "properties/Tshuxingfm.h"

#include "entities/core/EntityTypes.h"
#include "properties/TShuxingGeneralPage.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace {

// The temporary directory of the base class holds one record file per type code. For each code the
// test makes an entity, opens the form on it, notes pages, tabs and block as loaded, changes the
// shown fields, presses OK and hashes the saved record. The four results are then compared with
// the code's row in the table.
class PropertyPageTable : public vkl::test::TempDirTest {};

// The names keep the order in which the form returned the pages, so a change of order alone fails
// the comparison. No pages give an empty text, as for type 2.
QString PageNames(const std::vector<TShuxingPage*>& pages)
{
    QStringList names;
    for (const TShuxingPage* page : pages)
        names << page->objectName();
    return names.join(u',');
}

// The tabs that show, then the page in front after "@".
QString ShownTabs(const Tshuxingfm& form)
{
    QStringList names;
    // A hidden tab still has its index and its widget, so the loop runs over the full count and
    // asks each tab whether it shows. Type 14 gives "TabSheet1,tabmtext@tabmtext".
    for (int i = 0; i < form.pageshuxing->count(); ++i) {
        if (form.pageshuxing->isTabVisible(i))
            names << form.pageshuxing->widget(i)->objectName();
    }
    return names.join(u',') + u'@' + form.pageshuxing->currentWidget()->objectName();
}

// The block's controls that show (unit labels included), each with its text
// and a check box with its state.
QString ShownBlock(const TShuxingGeneralPage& page)
{
    // The result is ordered by kind, first labels, then edits, then check boxes, and within a kind
    // by these lists. Where the controls stand in the layout has no effect on it.
    QStringList shown;
    const std::vector<QLabel*> labels = {page.lblength, page.lbdanwei, page.lbwidth, page.lbdanwei1, page.lblRadius};
    const std::vector<QLineEdit*> edits = {page.editlength, page.editwidth, page.edtRadius};
    const std::vector<QCheckBox*> checks = {page.cbklineclose, page.chkFengkou1, page.chkFengkou2};
    for (const QLabel* label : labels) {
        // The form is never shown in this test, so isVisible() would be false for every control.
        // isHidden() tells only whether the control itself was hidden, which is what the page
        // decides while loading.
        if (!label->isHidden())
            shown << label->objectName() + u'=' + label->text();
    }
    for (const QLineEdit* edit : edits) {
        if (!edit->isHidden())
            shown << edit->objectName() + u'=' + edit->text();
    }
    for (const QCheckBox* check : checks) {
        // The last character is the state: a ticked box ends in "+", an empty one in "-". Type 22
        // loads as "cbklineclose=闭合-" but "chkFengkou1=封口1+".
        if (!check->isHidden())
            shown << check->objectName() + u'=' + check->text() + (check->isChecked() ? u'+' : u'-');
    }
    return shown.join(u';');
}

// A short fingerprint of a record (64-bit FNV-1a in hex).
QString Fingerprint(const QByteArray& bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    // The FNV-1a order is exclusive-or first, then multiply; swapping the two steps gives other
    // values and would fail every row. The product wraps modulo 2^64, which is well defined for an
    // unsigned type.
    for (const char byte : bytes) {
        // Where char is signed, a byte of 0x80 or more would be widened with ones in all upper
        // bits. The cast keeps the value within 0 to 255, so the hash is the same on each
        // platform.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    // Leading zeros are not written, so a fingerprint can be shorter than 16 digits, as the 15
    // digits of types 31 and 42 are.
    return QString::number(hash, 16);
}

// One row of expected results. The members point at string literals, which live as long as the
// program, and are decoded as UTF-8 because the captions are Chinese.
struct Expected {
    // Object names of the pages the form returns for the code, joined by commas in their order.
    const char* pages;
    // The tabs that show, then "@" and the page in front. TabSheet1 shows even for a code without
    // pages. In front is the last page listed in the row, or TabSheet1 when none is listed.
    const char* tabs;
    // This is empty exactly in the rows whose page list lacks TabSheet1: the tab still shows
    // there, but with every control of the size block hidden.
    const char* block;
    // The record after OK with every shown field of the block changed.
    const char* written;
};

// Rows are found by type code and built once, on the first call. Codes 27 and 28 have no row, so
// the table holds 43 rows for the codes 2 to 46. A code listed twice would keep only one of its
// rows, since a map drops the repeated key.
const std::map<std::int32_t, Expected>& ExpectedByType()
{
    static const std::map<std::int32_t, Expected> table = {
        {2, {"", "TabSheet1@TabSheet1", "", "9219a84e75cb684c"}},
        {3,
         {"TabSheet1", "TabSheet1@TabSheet1",
          "lblength=宽：;lbdanwei=lbdanwei;lbwidth=高：;lbdanwei1=lbdanwei1;editlength=0.00;editwidth=0.00",
          "6a65e53c7732d2f3"}},
        {4, {"TabSheet1", "TabSheet1@TabSheet1", "lblength=半径：;lbdanwei=lbdanwei;editlength=0", "f9ef89c91eed51f1"}},
        {5, {"TabSheet1", "TabSheet1@TabSheet1", "lblength=半径：;lbdanwei=lbdanwei;editlength=0", "9d079b8ffc07936b"}},
        {6, {"TabSheet1", "TabSheet1@TabSheet1", "lblength=半径：;lbdanwei=lbdanwei;editlength=0", "11fdd91b43440869"}},
        {7, {"TabSheet1", "TabSheet1@TabSheet1", "lblength=半径：;lbdanwei=lbdanwei;editlength=0", "bfd9c66f6546aad3"}},
        {8,
         {"TabSheet1", "TabSheet1@TabSheet1",
          "lblength=长：;lbdanwei=lbdanwei;lbwidth=宽：;lbdanwei1=lbdanwei1;editlength=0.00;editwidth=0.00",
          "432155201873cdf2"}},
        {9, {"", "TabSheet1@TabSheet1", "", "a6eefb116d463013"}},
        {10, {"tabzbreakline", "TabSheet1,tabzbreakline@tabzbreakline", "", "1c70af0fcd3fd13a"}},
        {11, {"", "TabSheet1@TabSheet1", "", "b3d1be99c178f9c7"}},
        {12,
         {"TabSheet1", "TabSheet1@TabSheet1",
          "lblength=长：;lbdanwei=lbdanwei;lbwidth=宽：;lbdanwei1=lbdanwei1;editlength=0.00;editwidth=0.00",
          "66486800f34d5919"}},
        {13, {"", "TabSheet1@TabSheet1", "", "b2f6ebf9dbb4f45b"}},
        {14, {"tabmtext", "TabSheet1,tabmtext@tabmtext", "", "9965923ba1e5bd7d"}},
        {15, {"tabmtext", "TabSheet1,tabmtext@tabmtext", "", "2ca882ebe0ca2175"}},
        {16,
         {"TabSheet1,tabarrowline", "TabSheet1,tabarrowline@tabarrowline",
          "lblength=长度：;lbdanwei=lbdanwei;editlength=0.00", "e43b07666c46ba5d"}},
        {17,
         {"TabSheet1,tabtadiao", "TabSheet1,tabtadiao@tabtadiao",
          "lblength=塔吊长度：;lbdanwei=lbdanwei;editlength=0.00", "d29dc18629af5830"}},
        {18,
         {"TabSheet1", "TabSheet1@TabSheet1",
          "lblength=长：;lbdanwei=lbdanwei;lbwidth=宽：;lbdanwei1=lbdanwei1;editlength=0.00;editwidth=0.00",
          "d0b8ca9d439a5a3f"}},
        {19, {"tabtuli", "TabSheet1,tabtuli@tabtuli", "", "4ca695fe1b13976b"}},
        {20,
         {"TabSheet1", "TabSheet1@TabSheet1",
          "lblength=长：;lbdanwei=lbdanwei;lbwidth=宽：;lbdanwei1=lbdanwei1;editlength=0.00;editwidth=0.00",
          "b6667481475f6515"}},
        {21, {"", "TabSheet1@TabSheet1", "", "e5ba022b6a9dabcf"}},
        {22,
         {"TabSheet1", "TabSheet1@TabSheet1",
          "lblength=平行线间距：;editlength=2.00;cbklineclose=闭合-;chkFengkou1=封口1+;chkFengkou2=封口2+",
          "99e6179b307ab302"}},
        {23, {"TabSheet1", "TabSheet1@TabSheet1", "cbklineclose=闭合-", "725bfbd3d6768501"}},
        {24, {"TabSheet1", "TabSheet1@TabSheet1", "cbklineclose=闭合-", "b635e212d05ffe84"}},
        {25, {"tabbianyuanline", "TabSheet1,tabbianyuanline@tabbianyuanline", "", "3da1d53134a92603"}},
        {26, {"", "TabSheet1@TabSheet1", "", "e0dbc95f3145c90d"}},
        {29,
         {"TabSheet1", "TabSheet1@TabSheet1",
          "lblength=宽：;lbwidth=高：;lblRadius=立杆直径：;editlength=0.00;editwidth=0.00;edtRadius=1.00",
          "292ce563b74b0702"}},
        {30, {"tabLiang", "TabSheet1,tabLiang@tabLiang", "", "cd0bcccd9cecd965"}},
        {31,
         {"TabSheet1", "TabSheet1@TabSheet1",
          "lblength=宽：;lbwidth=高：;lblRadius=撑杆宽度：;editlength=0.00;editwidth=0.00;edtRadius=1.00",
          "a8d861a3371d1df"}},
        {32,
         {"TabSheet1", "TabSheet1@TabSheet1", "lblength=折断线间距：;editlength=6.00;cbklineclose=单根-",
          "ecb82893dc545000"}},
        {33, {"tabGangjin", "TabSheet1,tabGangjin@tabGangjin", "", "fd22be82801eedd4"}},
        {34, {"tabCircleGangjin", "TabSheet1,tabCircleGangjin@tabCircleGangjin", "", "1b9cb91f12a55537"}},
        {35, {"tabRectGangjin", "TabSheet1,tabRectGangjin@tabRectGangjin", "", "6846aa5b65171075"}},
        {36, {"tabLGangjin", "TabSheet1,tabLGangjin@tabLGangjin", "", "c720b1813c363fae"}},
        {37, {"tabZhouXian", "TabSheet1,tabZhouXian@tabZhouXian", "", "e4e3de052b838d17"}},
        {38, {"tabBiaoGaoLine", "TabSheet1,tabBiaoGaoLine@tabBiaoGaoLine", "", "a8afa6fd4dc5991b"}},
        {39, {"tabTielu", "TabSheet1,tabTielu@tabTielu", "", "533943a764fe2a69"}},
        {40, {"tabArrowdbLine", "TabSheet1,tabArrowdbLine@tabArrowdbLine", "", "463ec19f2cb48d56"}},
        {41, {"TabSheet1", "TabSheet1@TabSheet1", "lblength=平行线间距：;editlength=8.00", "5d78ff15696c0e86"}},
        {42, {"TabSheet1", "TabSheet1@TabSheet1", "lblength=平行线间距：;editlength=8.00", "54c1c82f5d1df38"}},
        {43, {"TabSheet1", "TabSheet1@TabSheet1", "lblength=平行线间距：;editlength=8.00", "d9da77d82ab21328"}},
        {44,
         {"TabSheet1,tabmtext", "TabSheet1,tabmtext@tabmtext",
          "lblength=宽：;lbdanwei=lbdanwei;lbwidth=高：;lbdanwei1=lbdanwei1;editlength=0.00;editwidth=0.00",
          "c0da04899e4dc984"}},
        {45, {"tabArrowdbLine", "TabSheet1,tabArrowdbLine@tabArrowdbLine", "", "16f15ff7d783369e"}},
        {46, {"", "TabSheet1@TabSheet1", "", "a0a3939bff581dd9"}},
    };
    return table;
}

TEST_F(PropertyPageTable, EveryTypeCodeTakesItsPagesAndBlock)
{
    QStringList actual;
    int made = 0;
    for (std::int32_t type = vkl::FirstEntityType; type <= vkl::LastEntityType; ++type) {
        std::unique_ptr<CEntity> entity = CreateEntityByType(type);
        // The range of codes has gaps. A code for which the factory returns null is passed over
        // and not counted.
        if (!entity)
            continue;
        ++made;
        // The form gets a plain pointer while the unique_ptr keeps the entity. The form is
        // declared later and therefore destroyed first, so the entity outlives it.
        Tshuxingfm form({entity.get()});
        // The three texts are taken before any edit, so they describe the form as loaded. Reading
        // the block after the edits below would give "editlength=7" in place of the loaded value.
        const QString pages = PageNames(form.PagesForType(type));
        const QString tabs = ShownTabs(form);
        const QString block = ShownBlock(*form.TabSheet1);

        TShuxingGeneralPage& general = *form.TabSheet1;
        // The three values differ, so two sizes stored in each other's place would change the
        // record. Type 4 shows only editlength and takes the 7 alone; type 29 shows all three
        // fields.
        const std::vector<std::pair<QLineEdit*, const char*>> edits = {
            {general.editlength, "7"}, {general.editwidth, "3"}, {general.edtRadius, "1.5"}};
        for (const auto& [edit, text] : edits) {
            if (!edit->isHidden())
                edit->setText(QString::fromLatin1(text));
        }
        for (QCheckBox* check : {general.cbklineclose, general.chkFengkou1, general.chkFengkou2}) {
            // The state is turned over instead of set to a fixed value, so each shown box really
            // changes, whichever state it was loaded with.
            if (!check->isHidden())
                check->setChecked(!check->isChecked());
        }
        // The handler is called directly, as the form has no window on screen here. It has to run
        // before the record is saved, because it carries the edits to the entity.
        form.okbutClick();
        // The hash covers the whole record, so besides the size fields it also changes when any
        // other saved value does. Each code writes to a file of its own, such as t16.bin.
        const QString written = Fingerprint(vkl::test::WriteThroughStream(
            TempPath(QStringLiteral("t%1.bin").arg(type)), [&](vkl::FileStream* s) { entity->SaveToStream(s); }));

        // The row is collected in the table's own notation before anything is compared, so the
        // printed list is complete even for a code without a row. The four texts go in with one
        // call to arg, which keeps a "%" inside a text from being taken for a placeholder.
        actual << QStringLiteral("{%1, {\"%2\", \"%3\", \"%4\", \"%5\"}},").arg(type).arg(pages, tabs, block, written);
        const auto found = ExpectedByType().find(type);
        if (found == ExpectedByType().end()) {
            // A missing row fails the test but not the loop, so later codes are still checked.
            ADD_FAILURE() << "type " << type << " has no expected row";
            continue;
        }
        const Expected& e = found->second;
        // These checks do not stop the test, so one run shows all differing columns of all codes.
        EXPECT_EQ(pages, QString::fromUtf8(e.pages)) << "type " << type;
        EXPECT_EQ(tabs, QString::fromUtf8(e.tabs)) << "type " << type;
        EXPECT_EQ(block, QString::fromUtf8(e.block)) << "type " << type;
        EXPECT_EQ(written, QString::fromUtf8(e.written)) << "type " << type;
    }
    // The lookup above finds made codes without a row; this count finds the opposite, a row whose
    // code the factory does not make.
    EXPECT_EQ(made, static_cast<int>(ExpectedByType().size()));
    // Only a failed run prints the rows, with the actual values of each made code and not just of
    // those that differ.
    if (HasFailure())
        std::cout << actual.join(u'\n').toStdString() << '\n';
}

} // namespace
