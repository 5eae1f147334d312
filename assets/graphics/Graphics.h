#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

// The picture store: created by the first request, alive until the program
// ends, never shown. The same name always yields the same shared picture.
// Names: "TenPound", "FivePound", "OnePound", "Anidice(0)".."Anidice(23)",
// "Tavelin128", "Tavelin32", "Wood", "Image1(0)".."Image1(5)" (mat squares),
// "CupStanding", "CupCentre", "CupLeft", "CupRight", "CupThrow",
// "DocFace(0)".."DocFace(5)", "DocMat", "DocTenPound", "DocFivePound",
// "DocOnePound", "NoDrop".
class Graphics {
public:
    static Graphics& instance();

    // The picture of that name; a null pixmap for an unknown name.
    const QPixmap& picture(const QString& name);
    const QPixmap& Anidice(int frame);
    // The emblem for the window (32 x 32) and desktop sizes.
    QIcon windowIcon();

private:
    Graphics();
    struct Impl;
    Impl* d;
};
