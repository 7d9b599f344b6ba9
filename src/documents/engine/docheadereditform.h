#pragma once
// The header-only edit of a stored document (DocFormRow::headerEdit): the Read form's
// sortable grid under a header whose named fields are open to input.  Its save writes
// those header columns and the lines in the order shown (SaveDocHeaderEdit), nothing
// else, so a closed document (a summarised zone stock-take) keeps its content.  The
// list opens it through OpenForm (DocumentWindow).
#include "docreadform.h"
#include "docrefusal.h"

class ComboBox;

class DocHeaderEditForm : public DocReadForm {
    Q_OBJECT
public:
    explicit DocHeaderEditForm(const DocFormRow& row, QWidget* parent = nullptr);

    bool SetDocumentId(double dblId) override;
    // Not saved, and the open header fields differ from those loaded.
    bool HasUnsavedChanges() const override;
    void btnSave_Click();
    // The number check of txtNum: another document's number turns the box red.
    void CheckNum();
    bool IsSaved() const { return m_saved; }

    // The open header fields as the save gets them.
    DocDraft HeaderDraft() const;
    QWidget* Input(const char* name) const;  // an open control by its name ("cboYwy")
    // The tools of the menu: the open combos' records, the goods of a line (a kind that
    // offers them), the defaults and the package-text setting; the rest go to the Read
    // form's.
    void EditToolClick(const QString& strTool);

    QPushButton* btnSave = nullptr;

protected:
    // The line lists whose order the save writes: the grid's lines in the order shown
    // (with DocHeaderEditSpec::lineIndex); a form with more lists adds its own.
    virtual std::vector<DocLineOrder> LineOrders() const;
    void setSaved(bool saved);

private:
    bool m_saved = false;
    void buildMenus();
    QString m_loadedDraft;  // DocDraftFingerprint of the header as loaded
    DocUnknownSaves m_unknown;  // its save whose commit outcome stayed unknown
};
