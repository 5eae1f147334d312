#pragma once
#include "Screen.h"

#include <QColor>
#include <QLine>
#include <QList>

class QLabel;
class WoodButton;

// The about box `frmAbout`: the title, the version and the maker on a small
// panel with a 3-pixel dialog border, standing in the middle of a full
// screen over whatever screen is in front.
class frmAbout final : public Screen {
    Q_OBJECT
public:
    frmAbout(ScreenHost& host, QWidget* parent);
    void open() override;

    // A straight line of the client area, by its end points and pen width.
    struct Line {
        QString name;
        QLine line;
        int width;
        QColor colour;
    };
    static const QList<Line>& lines();
    // The pixels a horizontal or vertical line covers: its width centred on
    // the line (the extra pixel of an even width above or left), with square
    // ends half a width long.
    static QRect band(const QLine& line, int width);

    static constexpr int Border = 3;
    static constexpr int ClientWidth = 324;
    static constexpr int ClientHeight = 176;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_client = nullptr;
    QLabel* m_image = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_description = nullptr;
    WoodButton* m_ok = nullptr;
};
