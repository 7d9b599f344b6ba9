#pragma once
// The form classes of a document kind that add nothing to its row: each is the engine's
// form made with the row and registered under its class name, "frmyw_<Code>_New",
// "_Edit", "_View" (the list) and "_Read", which the dispatcher, the lists and the read
// openers open by.  A kind declares them in one line of its header and defines them in
// one line of its row's file; a form that adds something of its own stays a class of
// its own file.
#include "documents/engine/doceditform.h"
#include "documents/engine/docheadereditform.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docnewform.h"
#include "documents/engine/docreadform.h"
#include "platform/formregistry.h"

// One such class: `base` made with the row.
#define TVRN_DOC_FORM_CLASS(base, cls)           \
    class cls : public base {                    \
    public:                                      \
        explicit cls(QWidget* parent = nullptr); \
    };
// Its constructor, handing `base` the row (an expression), and its registration.
#define TVRN_DOC_FORM_DEFINE(base, cls, row)                          \
    cls::cls(QWidget* parent) : base(row, parent) {}                  \
    namespace {                                                       \
    [[maybe_unused]] const bool kDocForm_##cls = TVRN_REGISTER_FORM(cls); \
    }

// The list and the read form of a kind.
#define TVRN_DOC_LIST_READ_FORMS(Code)                \
    TVRN_DOC_FORM_CLASS(DocListForm, frmyw_##Code##_View) \
    TVRN_DOC_FORM_CLASS(DocReadForm, frmyw_##Code##_Read)
#define TVRN_DOC_LIST_READ_FORMS_DEFINE(Code, row)               \
    TVRN_DOC_FORM_DEFINE(DocListForm, frmyw_##Code##_View, row) \
    TVRN_DOC_FORM_DEFINE(DocReadForm, frmyw_##Code##_Read, row)

// All four forms of a kind; `editBase` is DocEditForm, or DocHeaderEditForm for a kind
// whose stored documents change in their header only.
#define TVRN_DOC_KIND_FORMS(Code, editBase)                 \
    TVRN_DOC_FORM_CLASS(DocNewForm, frmyw_##Code##_New)     \
    TVRN_DOC_FORM_CLASS(editBase, frmyw_##Code##_Edit)      \
    TVRN_DOC_LIST_READ_FORMS(Code)
#define TVRN_DOC_KIND_FORMS_DEFINE(Code, editBase, row)          \
    TVRN_DOC_FORM_DEFINE(DocNewForm, frmyw_##Code##_New, row)    \
    TVRN_DOC_FORM_DEFINE(editBase, frmyw_##Code##_Edit, row)     \
    TVRN_DOC_LIST_READ_FORMS_DEFINE(Code, row)
