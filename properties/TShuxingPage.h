// One page of the property form: the general page, or the page of one entity
// kind. The form shows a kind's page (its tab made visible and the page
// brought forward) when every entity it edits is of that kind; the page then
// loads its controls from the first entity, takes part in the input check of
// OK, and writes its controls into every entity.
//
// A kind's page derives from this class and builds its controls in its
// constructor, children of the page at their pixel places, each named by its
// component name. It replaces the three operations below as far as the kind
// needs them; the defaults load, check and write nothing. Shared state of
// the form (the font that the text pages edit, the fill style and pattern
// brush of the general page) is reached through Form().
#pragma once

#include "entities/core/CEntity.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLineEdit;
class Tshuxingfm;

class TShuxingPage : public QWidget {
    Q_OBJECT

public:
    // A page named `name` (its component name) with its tab caption.
    TShuxingPage(Tshuxingfm& form, const char* name, const QString& caption);

    QString Caption() const { return caption_; }

    // Fills the page from the first of the entities; every entity has the
    // first one's type code.
    virtual void LoadKind(const CEntity& first);
    // The first field whose text OK cannot take, or null. The default asks
    // IsRealNumberText of each CheckedFields() entry in turn.
    virtual QLineEdit* FirstInvalidField() const;
    // Writes the page into one entity. It is called for every entity in the
    // form's order, after the general style has been written into all of
    // them, and only once every field has passed the check; every entity
    // gets the values shown, which came from the first.
    virtual void ApplyKind(CEntity& entity);
    // The control that has the keyboard focus when the form opens on this
    // page, or null for the form's default.
    virtual QWidget* InitialFocus() const;

protected:
    // The number fields of the page that must hold a real number, in the
    // order they are checked. A field of a page not in use keeps its
    // initial "0" and passes.
    virtual std::vector<QLineEdit*> CheckedFields() const;

    Tshuxingfm& Form() const { return form_; }

private:
    Tshuxingfm& form_;
    QString caption_;
};
