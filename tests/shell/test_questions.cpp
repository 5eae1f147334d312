#include "Questions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// The product's question box, answered by a click instead of blocking.
class TestQuestions : public QObject {
    Q_OBJECT
private slots:
    void yesNoBox_data();
    void yesNoBox();
};

void TestQuestions::yesNoBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("click"); // QMessageBox::Yes or QMessageBox::No
    QTest::addColumn<bool>("answer");
    QTest::newRow("exit, Yes") << "Are you sure you want to leave Tavelin  ?"
                               << "Are you sure you want to leave Tavelin  ?" << int(QMessageBox::Yes)
                               << true;
    QTest::newRow("new game, No") << "Are you sure you want to start again ?"
                                  << "Are you sure you want to start again ?" << int(QMessageBox::No)
                                  << false;
    QTest::newRow("two lines") << "First line\r\nSecond line" << "First line\nSecond line"
                               << int(QMessageBox::Yes) << true;
}

void TestQuestions::yesNoBox()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, click);
    QFETCH(bool, answer);

    QWidget parent;
    parent.show();
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen = true;
        QCOMPARE(box->windowTitle(), QStringLiteral("Tavelin"));
        QCOMPARE(box->text(), shown);
        QCOMPARE(box->icon(), QMessageBox::Question);
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box->parentWidget(), &parent);
        box->button(QMessageBox::StandardButton(click))->click();
    });
    MessageBoxQuestions questions;
    const bool result = questions.askYesNo(&parent, text);
    QVERIFY(seen);
    QCOMPARE(result, answer);
}

QTEST_MAIN(TestQuestions)
#include "test_questions.moc"
