#include "Questions.h"

#include "BuildInfo.h"

#include <QMessageBox>

bool MessageBoxQuestions::askYesNo(QWidget* parent, const QString& text)
{
    // Texts carry CR LF line breaks; a label wants plain line feeds.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(BuildInfo::Title), shown,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}
