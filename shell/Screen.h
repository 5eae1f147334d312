#pragma once
#include "Placement.h"

#include <QPalette>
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

    // The colours every screen is drawn with, whatever the desktop's theme:
    // the screens paint fixed light backgrounds, so their text, buttons and
    // option buttons keep the classic dark-on-light colours. Every role of
    // every group is set, so nothing of a dark desktop palette leaks in;
    // windows opened from a screen (menus, message boxes) are not children
    // in this sense and follow the desktop.
    static QPalette fixedPalette();

protected:
    // The opening placement shared by the screens: the place the resize
    // rule gives this screen (left 0, top 0 for a full screen, or the
    // start-up offset while the frame is maximised, kept inside the client
    // area).
    void placeByOpeningRule();

private:
    ScreenHost& m_host;
};
