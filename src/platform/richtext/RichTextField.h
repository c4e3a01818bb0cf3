#pragma once

#include "platform/print/TextLayout.h"

#include <QTextEdit>

class RowDocumentLayout;

// The rich-text field of the report forms: plain text in one font, laid out in exactly the rows that
// the printed card shows (the row width is the page width less both margins, as the print layout
// measures it), with the members and events that the forms, the main window and the spell checker
// call on it.
//
// Positions: a line is a paragraph, a column a character in it; an offset counts characters from
// the text start, a paragraph end once. With a selection, GetCaretOffset, GetCharsAtCaret and
// GetSelectionStart report its start.
class RichTextField : public QTextEdit {
    Q_OBJECT

public:
    explicit RichTextField(QWidget* parent = nullptr);
    ~RichTextField() override;

    // --- Text
    // The plain text, paragraphs separated by "\r\n".
    QString Text() const;
    // Replaces the content by plain text ("\r\n", "\n" or "\r" end a paragraph); clears undo.
    void setText(const QString& text);
    // Replaces the content by a stored text; clears undo. A text it cannot read is loaded as far as it
    // can be, as plain text, and the answer is false.
    bool LoadRTF(const QString& rtf);
    // The stored text of the content, with a row mark for every laid-out row.
    void GetRTFWithRowBreaks(QString& rtf);
    void GetSelectedText(QString& text) const;
    // Replaces the selection (or inserts at the caret) by the first length characters of text, as one
    // step of undo; the caret ends behind them.
    void ReplaceSel(const QString& text, int length);
    // Lays the text out again and repaints.
    void FormatDoc();
    void Paste();
    void Cut();
    void Copy();
    // Deletes the selection.
    void Clear();
    bool CanUndo() const;
    void HEUndo(int mode);
    // The field's own search and search-and-replace dialogs.
    void SearchDlg();
    void ReplaceDlg();

    // --- Caret and selection
    bool IsSelection() const;
    // Four positions (line, column): the first and third are the selection's ends (anchor, caret),
    // the second and fourth repeat them. Without a selection all four are the caret.
    void GetSelection(qint32& line1, int& column1, qint32& line2, int& column2, qint32& line3, int& column3,
                      qint32& line4, int& column4) const;
    bool SetSelection(qint32 line1, int column1, qint32 line2, int column2, qint32 line3, int column3,
                      qint32 line4, int column4);
    bool GetSelectionStart(int& column, qint32& line) const;
    void GetCaretPos(int& column, qint32& line) const;
    // Places the caret (no selection).
    void SetCaretPos(int column, qint32 line);
    qint32 GetCaretOffset() const;
    // 3: caret to offset n; 259: caret on over n characters; 16643 with -6: selects the word before
    // the caret (the answer says whether there was one).
    bool SetCaretOffset(qint32 mode, qint32 n);
    // (0, 0): drops the selection, the caret stays; (-6, 0): selects the word before the caret, that is
    // letters and digits with any blanks after them, and answers whether there was one.
    bool MoveCaret(qint32 mode, qint32 n);
    void CaretToTextStart();
    // The characters before and after the caret: 0 for none before, 164 (the end mark) after the last,
    // 13 for a paragraph end.
    void GetCharsAtCaret(int& before, int& after) const;
    // Whether a selection stands, as read at SelChange.
    bool SelActive() const;

    // --- Display
    // The font of the whole text: its size times 4, its name; the other values are not used.
    void SetFont(qint16 sizeTimes4, qint32 reserved1, qint16 reserved2, qint16 reserved3,
                 const QString& fontName, qint16 mask);
    // Set-up calls that change nothing here.
    void SetSelMode(bool on);
    void SetParaMode(qint16 mode);
    void SetCheckFlags(bool a, bool b, bool c);
    void PostLoadUpdate();
    // After new contents: nothing to undo.
    void PostLoadReset(qint16 mode);
    // Drawing off and on.
    void Redraw(bool on);
    bool ShowParagraphMarks() const { return m_paragraphMarks; }
    void setShowParagraphMarks(bool on);
    bool ShowSpaceMarks() const { return m_spaceMarks; }
    void setShowSpaceMarks(bool on);

    // --- Page: width 21000 and height 29700 in 1/1000 cm; margins in cm.
    void GetPageExtent(qint32& width, qint32& height) const;
    float LeftMargin() const { return m_leftMargin; }
    void setLeftMargin(float cm);
    float RightMargin() const { return m_rightMargin; }
    void setRightMargin(float cm);
    bool MarginOption() const { return m_marginOption; }
    void setMarginOption(bool on) { m_marginOption = on; }

    // The row width in 0.1 mm: page width less both margins, rounded.
    int RowWidth() const;
    const print::TextFont& TextFont() const { return m_font; }

    // --- Window: a number of this field for the spell checker, and the field it names.
    qint32 hwnd() const { return m_hwnd; }
    static RichTextField* FromHwnd(qint32 handle);

Q_SIGNALS:
    // Before the field acts on a key: the Windows key code, shift 1 Shift, 2 Ctrl, 4 Alt. A handler
    // that sets cancel keeps the key from the field (and KeyDown's from KeyPress).
    void KeyDown(bool* cancel, int keyCode, int shift);
    void KeyPress(bool* cancel, int keyCode, int shift);
    // Mouse: position in pixels, button 1 left, 2 right, 4 middle, shift as above. A right press moves
    // the caret after MouseDown; MouseUp comes after the field acted.
    void MouseDown(int x, int y, int button, int shift);
    void MouseMove(int x, int y, int button, int shift);
    void MouseUp(int x, int y, int button, int shift);
    // The caret or the selection changed; SelActive tells whether a selection stands.
    void SelChange();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void replaceContent(const QString& text);
    void applyFormat();
    bool selectWordBeforeCaret();
    int positionOf(qint32 line, int column) const;
    void lineColumnOf(int position, qint32& line, int& column) const;
    bool raiseKey(int keyCode, int shift);

    RowDocumentLayout* m_layout;
    print::TextFont m_font;
    float m_leftMargin = 1.0f;
    float m_rightMargin = 1.0f;
    bool m_marginOption = false;
    bool m_paragraphMarks = false;
    bool m_spaceMarks = false;
    qint32 m_hwnd;
};
