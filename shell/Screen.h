#pragma once
#include <QWidget>

class ScreenHost;

// A full-window child screen of the main window (or the smaller about box).
// Created when opened, destroyed when closed; open() runs its opening
// sequence once, right after creation.
class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(ScreenHost& host, const QString& objectName, QWidget* parent = nullptr);
    virtual void open() = 0;

    ScreenHost& host() const { return m_host; }

protected:
    // The opening placement shared by the full screens: left 0, top 0, or
    // (ChildLeft, ChildTop) while the frame is maximised.
    void placeByOpeningRule();

private:
    ScreenHost& m_host;
};

// Pixels <-> twips, 15 to the pixel.
inline constexpr int TwipsPerPixel = 15;
