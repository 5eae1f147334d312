#include "shell/Questions.h"

#include "BuildInfo.h"

#include <QMessageBox>

bool MessageBoxQuestions::askYesNo(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(BuildInfo::Title), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}
