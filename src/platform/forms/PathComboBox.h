#pragma once

#include <QComboBox>

namespace forms {

// A list of folders (the mount points of the sticks plugged in) that shows the end of the chosen path
// where the whole path does not fit: „…/media/anna/INTENSO“, with the medium's name the teacher looks
// for, never the path's start cut after a stick's first letters. The whole path is its tool tip, and the
// open list shows every path whole where the screen has room.
class PathComboBox : public QComboBox {
public:
    explicit PathComboBox(QWidget* parent = nullptr);

    // The chosen path as the field shows it in its width now: whole, or its end after „…“.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showWhole();
};

} // namespace forms
