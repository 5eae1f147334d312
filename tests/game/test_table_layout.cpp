// Every control of the table with its place, size, colours, texts,
// visibility, enabled state and stacking order as created, and the picture
// the table shows once loaded.
#include "TableFixture.h"

#include "Graphics.h"
#include "TableControls.h"
#include "WoodButton.h"

// Checks the table in two states: as constructed, with nothing loaded, and after the load has put
// its pictures in. Each data row builds a fresh table, finds one control by object name and
// compares it with the row, so a failure in one row can't spoil the next. The font and stacking
// tests look at the unloaded table as a whole. The last two tests call load() first, since picture
// sizes, picture names and pixels exist to be compared only from then on.
class TestTableLayout : public QObject {
    Q_OBJECT
private slots:
    void controlsAsCreated_data();
    void controlsAsCreated();
    void textsUseTheTableFont();
    void stackingOrderBackToFront();
    void picturesTakeTheirPictureSize();
    void pixelsOfTheLoadedTable_data();
    void pixelsOfTheLoadedTable();
};

namespace {
// A default QColor is invalid, and the checks read that as "no background of its own" rather than
// as black.
const QColor NoColour;
const QColor Peach(255, 224, 192);
const QColor LightGreen(192, 255, 192);
}

void TestTableLayout::controlsAsCreated_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("back");   // invalid: transparent
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment"); // 0: not a label

    // The name serves twice, as the tag of the row in the test output and as the object name by
    // which the control is looked up. Rows that leave out the last arguments get a transparent
    // background, an empty text and alignment 0, which skips the label checks.
    auto row = [](const QString& name, QRect g, bool vis, bool en, QColor back = QColor(),
                  QString text = {}, int align = 0) {
        QTest::newRow(qPrintable(name)) << name << g << vis << en << back << text << align;
    };
    // Every label stands at the top of its box, centred across or to a side.
    const int centred = Qt::AlignHCenter | Qt::AlignTop, left = Qt::AlignLeft | Qt::AlignTop,
              right = Qt::AlignRight | Qt::AlignTop;

    row("Command1", {480, 376, 89, 25}, true, true);
    for (int j : {0, 4, 5, 14, 15, 89}) {
        const QPoint at[] = {{8, 160}, {40, 160}, {8, 168}, {40, 176}, {112, 160}, {560, 176}};
        // Turns the payout index into its place in the list above: j = 14 gives n = 3 and so the
        // point (40, 176). A new index needs an entry in the loop, in the points and here.
        const int n = j == 0 ? 0 : j == 4 ? 1 : j == 5 ? 2 : j == 14 ? 3 : j == 15 ? 4 : 5;
        row(QStringLiteral("Payout(%1)").arg(j), QRect(at[n], QSize(59, 31)), false, false);
    }
    row("Instruction(1)", {420, 314, 208, 38}, true, true, Peach,
        "When Finished, Click on the Dice Cup to Roll the Dice", centred);
    row("Instruction(0)", {420, 280, 208, 34}, true, true, Peach,
        "Drag and Drop Notes or Coins Onto the Mat Above to Bet", centred);
    // Only the two ends of each run of twenty are listed. Neighbours stand 8 pixels apart, so the
    // last piece of a row is at 184 + 19 * 8 = 336.
    row("Money(0)", {184, 288, 59, 31}, false, false);
    row("Money(19)", {336, 288, 59, 31}, false, false);
    row("Money(20)", {184, 322, 56, 28}, false, false);
    row("Money(39)", {336, 322, 56, 28}, false, false);
    row("Money(40)", {184, 352, 20, 20}, false, false);
    row("Money(59)", {336, 352, 20, 20}, false, false);
    for (int j = 0; j < 4; ++j)
        row(QStringLiteral("Label3(%1)").arg(j), {128, 296 + 28 * j, 41, 17}, true, true, NoColour, {}, right);
    row("Label2(0)", {8, 272, 169, 25}, true, true, NoColour, "Your Money", centred);
    row("Label2(1)", {8, 296, 121, 25}, true, true, NoColour, "Ten Pound Notes", left);
    row("Label2(2)", {8, 324, 121, 25}, true, true, NoColour, "Five Pound Notes", left);
    row("Label2(3)", {8, 352, 121, 25}, true, true, NoColour, "One Pound Coins", left);
    row("Label2(4)", {8, 380, 121, 25}, true, true, NoColour, "Total", left);
    // The squares repeat every 104 pixels. A picture covers y 156 to 255 and its label starts at
    // 248, so the label hides the picture's lowest 8 rows and depends on being stacked above it.
    for (int s = 0; s < 6; ++s)
        row(QStringLiteral("Label1(%1)").arg(s), {6 + 104 * s, 248, 100, 16}, true, true, LightGreen, {}, centred);
    for (int s = 0; s < 6; ++s)
        row(QStringLiteral("Image1(%1)").arg(s), {6 + 104 * s, 156, 100, 100}, true, true);
    row("CupCentre", {64, 8, 89, 137}, true, true);
    row("CupRight", {80, 8, 111, 142}, true, true);
    row("CupLeft", {24, 8, 111, 140}, true, true);
    row("CupStanding", {0, 24, 91, 117}, true, true);
    row("CupThrow", {168, 0, 118, 150}, true, true);
    row("Dice(1)", {416, 8, 92, 105}, true, false);
    row("Dice(2)", {520, 24, 92, 105}, true, false);
    row("Dice(0)", {312, 40, 92, 105}, true, false);
    row("Shape1", {2, 152, 628, 116}, true, true);
}

void TestTableLayout::controlsAsCreated()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(QColor, back);
    QFETCH(QString, text);
    QFETCH(int, alignment);

    // No load() here: the rows describe the controls as constructed, when all five cups are still
    // visible.
    TableFixture f;
    QCOMPARE(f.table->objectName(), QString("frmGame"));
    QCOMPARE(f.table->size(), QSize(632, 406));
    QWidget* w = f.control(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->geometry(), geometry);
    // isHidden() tells the control's own state. isVisible() would also be false for a shown
    // control whose table isn't on screen.
    QCOMPARE(!w->isHidden(), visible);
    QCOMPARE(w->isEnabled(), enabled);
    QCOMPARE(w->autoFillBackground(), back.isValid());
    if (back.isValid())
        QCOMPARE(w->palette().color(QPalette::Window), back);
    // Controls that aren't labels carry alignment 0 and stop here. The Label1 and Label3 rows do
    // go through with an empty text, so amounts and bets must be blank at creation.
    if (auto* label = qobject_cast<QLabel*>(w); label && alignment) {
        QCOMPARE(label->text(), text);
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment & Qt::AlignHorizontal_Mask);
        QCOMPARE(int(label->alignment() & Qt::AlignVertical_Mask), alignment & Qt::AlignVertical_Mask);
    }
}

void TestTableLayout::textsUseTheTableFont()
{
    TableFixture f;
    QList<QWidget*> texts;
    for (QLabel* l : f.table->findChildren<QLabel*>()) {
        if (l->objectName().startsWith("Label") || l->objectName().startsWith("Instruction"))
            texts << l;
    }
    texts << f.control("Command1");
    // Six Label1, five Label2, four Label3, two Instruction and the button, 18 in all. Without
    // this count a renamed label would drop out of the loop below unnoticed.
    QCOMPARE(texts.size(), 6 + 5 + 4 + 2 + 1);
    for (QWidget* w : texts) {
        const QFont font = w->font();
        QCOMPARE(font.family(), QString("Times New Roman"));
        QCOMPARE(font.pixelSize(), 15);
        QVERIFY(font.bold());
        QCOMPARE(font.underline(), w->objectName() == "Label2(0)");
    }
    QCOMPARE(qobject_cast<QPushButton*>(f.control("Command1"))->text(), QString("Get Change"));
    QCOMPARE(f.table->palette().color(QPalette::Window), QColor(255, 255, 128));
    QVERIFY(f.table->autoFillBackground());
    QCOMPARE(f.control<FilledShape>("Shape1")->colour(), QColor(0, 192, 0));
}

// Qt draws later siblings over earlier ones: the list of children is the
// stacking order from the back.
void TestTableLayout::stackingOrderBackToFront()
{
    QStringList expected{"Shape1", "FocusMark", "DiceCup", "Dice(0)", "Dice(2)", "Dice(1)", "CupThrow", "CupStanding",
                         "CupLeft", "CupRight", "CupCentre"};
    // Appends name(0) up to name(count - 1), so a higher index lies in front of a lower one:
    // Money(1) over Money(0).
    auto family = [&](const char* name, int count) {
        for (int k = 0; k < count; ++k)
            expected << QStringLiteral("%1(%2)").arg(name).arg(k);
    };
    family("Image1", 6);
    family("Label1", 6);
    family("Label2", 5);
    family("Label3", 4);
    family("Money", 60);
    family("Instruction", 2);
    family("Payout", 90);
    expected << "Command1";

    TableFixture f;
    QStringList actual;
    for (QObject* o : f.table->children())
        if (o->isWidgetType())
            actual << o->objectName();
    QCOMPARE(actual, expected);
}

void TestTableLayout::picturesTakeTheirPictureSize()
{
    TableFixture f;
    f.load();
    const QSize pieces[3] = {{59, 31}, {56, 28}, {20, 20}};
    // i / 20 picks the denomination, so piece 45 gives 2 and must be 20 by 20. The place is
    // compared too, because taking the picture's size must not move a piece from its home.
    for (int i = 0; i < 60; ++i) {
        const QWidget* m = f.money(i);
        QCOMPARE(m->size(), pieces[i / 20]);
        QCOMPARE(m->pos(), TableLayout::homePlace(i));
    }
    const char* names[3] = {"TenPound", "FivePound", "OnePound"};
    for (int d = 0; d < 3; ++d)
        QCOMPARE(f.control<PictureBox>(QStringLiteral("Money(%1)").arg(20 * d + 7))->pictureName(),
                 QString(names[d]));
    for (int die = 0; die < 3; ++die)
        QCOMPARE(f.control<PictureBox>(QStringLiteral("Dice(%1)").arg(die))->pictureName(), QString("Anidice(0)"));
    // Equal cache keys mean that both pixmaps refer to the same contents, which a scaled or
    // repainted copy would not.
    QCOMPARE(f.control<WoodButton>("Command1")->face().cacheKey(), Graphics::instance().picture("Wood").cacheKey());
    QCOMPARE(f.control("Command1")->size(), QSize(89, 25)); // the face is cut, not the button grown
}

void TestTableLayout::pixelsOfTheLoadedTable_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("picture"); // else: that picture's pixel
    QTest::addColumn<QPoint>("origin");   // where that picture stands
    QTest::newRow("table background") << QPoint(625, 145) << QColor(255, 255, 128) << QString() << QPoint();
    // Clear of the focus ring, which surrounds square 0 from the start.
    QTest::newRow("mat left of square 0") << QPoint(2, 200) << QColor(0, 192, 0) << QString() << QPoint();
    // Square 1 ends at x = 209 and square 2 starts at 214, so 212 falls in the 4 pixel gap where
    // the mat shows through.
    QTest::newRow("mat between squares") << QPoint(212, 200) << QColor(0, 192, 0) << QString() << QPoint();
    // The labels end at y = 263 and the mat at 267, which leaves a strip of 4 rows for this point.
    QTest::newRow("mat below the labels") << QPoint(300, 266) << QColor(0, 192, 0) << QString() << QPoint();
    // Both the picture and the label of square 0 cover this point, so the label's green proves
    // which of them is in front.
    QTest::newRow("label over the square's foot") << QPoint(8, 250) << QColor(192, 255, 192) << QString() << QPoint();
    QTest::newRow("betting hint") << QPoint(421, 281) << QColor(255, 224, 192) << QString() << QPoint();
    QTest::newRow("square 3") << QPoint(320, 160) << QColor() << "Image1(3)" << QPoint(318, 156);
    // Disabled controls draw their pictures unchanged, not greyed.
    QTest::newRow("disabled die") << QPoint(330, 60) << QColor() << "Anidice(0)" << QPoint(312, 40);
    QTest::newRow("standing cup") << QPoint(10, 60) << QColor() << "CupStanding" << QPoint(0, 24);
}

void TestTableLayout::pixelsOfTheLoadedTable()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    QFETCH(QString, picture);
    QFETCH(QPoint, origin);
    TableFixture f;
    f.load();
    const QImage shot = f.table->grab().toImage();
    // Shifts the point into the picture's own coordinates: for square 3, (320, 160) less (318,
    // 156) is pixel (2, 4). The chosen points must lie on opaque pixels, since a see-through one
    // would show what is behind the picture.
    if (!picture.isEmpty())
        colour = Graphics::instance().picture(picture).toImage().pixelColor(at - origin);
    QCOMPARE(shot.pixelColor(at), colour);
}

QTEST_MAIN(TestTableLayout)
#include "test_table_layout.moc"
