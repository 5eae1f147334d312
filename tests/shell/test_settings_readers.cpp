#include "SettingsReaders.h"

#include <QtTest>

#include <limits>

using namespace SettingsReaders;

class TestSettingsReaders : public QObject {
    Q_OBJECT
private slots:
    void stashCount_data();
    void stashCount();
    void stashTotalsCannotOverflow();
    void position_data();
    void position();
    void onOff_data();
    void onOff();
    void writtenFormsReadBack_data();
    void writtenFormsReadBack();
};

void TestSettingsReaders::stashCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("written form") << "13" << 13;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("empty: table never opened") << "" << 0;
    QTest::newRow("blanks between digits") << "1 2" << 12;
    QTest::newRow("tabs and line feeds") << "\t1\n0 " << 10;
    QTest::newRow("text after the number") << "12 notes" << 12;
    QTest::newRow("not a number") << "twelve" << 0;
    QTest::newRow("QSettings list trap") << "1,5" << 1;
    QTest::newRow("QSettings variant trap") << "@Variant(\\0\\0\\0\\x2)" << 0;
    QTest::newRow("plus sign is not a digit") << "+7" << 0;
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("negative with blank") << "- 5" << 0;
    QTest::newRow("fraction cut off") << "12.9" << 12;
    QTest::newRow("fraction only") << ".5" << 0;
    QTest::newRow("point alone") << "." << 0;
    QTest::newRow("exponent ends the digits") << "1e3" << 1;
    QTest::newRow("exponent after a fraction") << "2.5E1" << 2;
    QTest::newRow("huge exponent") << "9e400" << 9;
    QTest::newRow("absurd digits clamp") << "99999999999999" << MaxStashCount;
    QTest::newRow("just over the limit") << "1000001" << MaxStashCount;
    QTest::newRow("the limit") << "1000000" << MaxStashCount;
    QTest::newRow("beyond 32 bits") << "4294967309" << MaxStashCount;
    QTest::newRow("non-ASCII digit stops") << QString::fromUtf8("1\u0663") << 1;
    QTest::newRow("hex is not read") << "0x10" << 0;
}

void TestSettingsReaders::stashCount()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(SettingsReaders::stashCount(text), count);
}

// Counts feed totals of count times denomination; the clamp keeps the
// largest possible wallet far inside a 32-bit int.
void TestSettingsReaders::stashTotalsCannotOverflow()
{
    const qint64 worst = 10LL * SettingsReaders::stashCount("99999999999999999999")
        + 5LL * SettingsReaders::stashCount("99999999999999")
        + SettingsReaders::stashCount("1 000 000 000 000");
    QVERIFY(worst <= std::numeric_limits<int>::max());
    QCOMPARE(worst, 16LL * MaxStashCount);
}

void TestSettingsReaders::position_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<float>("twips");
    QTest::newRow("written form") << "2880" << true << 2880.0f;
    QTest::newRow("negative") << "-1500" << true << -1500.0f;
    QTest::newRow("surrounding blanks") << " 45 " << true << 45.0f;
    QTest::newRow("fraction") << "22.5" << true << 22.5f;
    QTest::newRow("far outside the desktop") << "900000" << true << 900000.0f;
    QTest::newRow("empty") << "" << false << 0.0f;
    QTest::newRow("word") << "left" << false << 0.0f;
    QTest::newRow("comma list") << "1,5" << false << 0.0f;
    QTest::newRow("trailing text") << "12px" << false << 0.0f;
    QTest::newRow("infinity") << "inf" << false << 0.0f;
    QTest::newRow("not a number") << "nan" << false << 0.0f;
    QTest::newRow("beyond single precision") << "1e39" << false << 0.0f;
    QTest::newRow("beyond any window coordinate") << "3e8" << false << 0.0f;
    QTest::newRow("beyond, negative") << "-2.6e8" << false << 0.0f;
}

void TestSettingsReaders::position()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(float, twips);
    const std::optional<float> read = SettingsReaders::position(text);
    QCOMPARE(read.has_value(), valid);
    if (valid)
        QCOMPARE(*read, twips);
}

void TestSettingsReaders::onOff_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // 1 on, 0 off, -1 not a switch text
    QTest::newRow("True") << "True" << 1;
    QTest::newRow("False") << "False" << 0;
    QTest::newRow("lower case") << "true" << -1;
    QTest::newRow("maybe") << "maybe" << -1;
    QTest::newRow("one") << "1" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestSettingsReaders::onOff()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    const std::optional<bool> read = SettingsReaders::onOff(text);
    QCOMPARE(read.has_value() ? int(*read) : -1, expected);
}

void TestSettingsReaders::writtenFormsReadBack_data()
{
    QTest::addColumn<float>("twips");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("positive") << 2880.0f << "2880";
    QTest::newRow("negative") << -4515.0f << "-4515";
    QTest::newRow("large") << 491505.0f << "491505";
}

void TestSettingsReaders::writtenFormsReadBack()
{
    QFETCH(float, twips);
    QFETCH(QString, text);
    QCOMPARE(positionText(twips), text);
    QCOMPARE(SettingsReaders::position(positionText(twips)), std::optional<float>(twips));
    QCOMPARE(onOffText(true), QStringLiteral("True"));
    QCOMPARE(onOffText(false), QStringLiteral("False"));
    QCOMPARE(SettingsReaders::onOff(onOffText(false)), std::optional<bool>(false));
}

QTEST_GUILESS_MAIN(TestSettingsReaders)
#include "test_settings_readers.moc"
