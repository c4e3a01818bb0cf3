#pragma once

#include "reportforms/level34/GradeBlockLayout.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <array>
#include <functional>

class GradeField;
class KonfessComboBox;
class QLabel;
class QWidget;
class clsKla;

// The grade block of a report sheet of class levels 3 and 4: the heading, the religion row with the
// denomination box and the twenty subject positions with their grade fields. A typed key becomes a
// grade at once in the shown pupil's report data (through the accessors the sheet gives); the
// subject layout follows the class's positions. The block never touches the database.
class GradeBlock : public QObject {
    Q_OBJECT

public:
    // Reads and writes the grade of a position in the shown pupil's report data.
    using NoteGet = std::function<qint32(qint32 pos)>;
    using NoteSet = std::function<void(qint32 pos, qint32 note)>;

    GradeBlock(const QString& formName, const GradeBlockLayout& layout, QWidget* paper, QObject* parent);

    void SetKla(clsKla* kla) { m_kla = kla; }
    void SetNoteAccess(NoteGet get, NoteSet set);

    // Lays out positions 2 to 20 from the class's subject positions; position 1 is never touched.
    void ShowFas();
    // The heading from the class.
    void SetKlaProps();
    // A shown report: with data every enabled field shows its grade, without every field is empty.
    void ShowNotes(bool withData);
    // A new report: every grade 0, every visible field empty.
    void ClearNotes();

    // The Tab chain of the block: religion grade, denomination, odd positions, even positions.
    QVector<QWidget*> TabChain() const;
    // The grade field of the highest visible position (religion's when no other is shown).
    GradeField* LastVisibleField() const;

    GradeField* Field(int pos) const { return m_fields[pos]; }
    QLabel* Label(int pos) const { return m_labels[pos]; }
    KonfessComboBox* Konfess() const { return m_konfess; }
    QLabel* Heading() const { return m_heading; }
    const GradeBlockLayout& Layout() const { return m_layout; }
    // Twips of the layout as last placed.
    double LabelWidth(int pos) const { return m_labelWidth[pos]; }
    double FieldLeft(int pos) const { return m_fieldLeft[pos]; }
    double LabelBottom(int pos) const;

Q_SIGNALS:
    // A grade field (1-20) or the denomination box (0) got the focus.
    void FocusArrived(int pos);
    // The control that lost the focus, for the form's focus restoring ("ed_FACH", pos; "cb_Konfess", -1).
    void FocusLeft(const QString& name, int index);
    // Enter in a grade field or in the denomination box: the form moves on in its Tab order.
    void EnterPressed(QWidget* from);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(QWidget* w, double left, double top, double width, double height);
    void charTyped(int pos, qint16 code);
    void deletePressed(int pos);

    QString m_formName;
    const GradeBlockLayout& m_layout;
    QWidget* m_paper;
    clsKla* m_kla = nullptr;
    NoteGet m_get;
    NoteSet m_set;
    QLabel* m_heading;
    KonfessComboBox* m_konfess;
    // The denomination box and its line edit as the event filter compares them.
    QObject* m_konfessBox;
    QObject* m_konfessEdit;
    QLabel* m_konfessL;
    QLabel* m_konfessR;
    std::array<QLabel*, 21> m_labels{};
    std::array<GradeField*, 21> m_fields{};
    std::array<double, 21> m_labelWidth{};
    std::array<double, 21> m_fieldLeft{};
};
