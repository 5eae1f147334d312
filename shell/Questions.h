#pragma once
#include <QString>

class QWidget;

// The program's only dialogs: Yes/No questions with a question icon, titled
// with the application title. A seam so tests answer without a modal box.
class Questions {
public:
    virtual ~Questions() = default;
    virtual bool askYesNo(QWidget* parent, const QString& text) = 0;
};

// The product's implementation (QMessageBox).
class MessageBoxQuestions final : public Questions {
public:
    bool askYesNo(QWidget* parent, const QString& text) override;
};
