// The dialog answerer itself: a window test must fail, never hang, when a dialog it did not
// expect opens, when an answer leaves its dialog open, or when an expected dialog never opens.
#include "dialog_answers.h"
#include "support/test_support.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

int AskBox(const QString &Text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), Text, QMessageBox::Ok | QMessageBox::Cancel);
    return box.exec();
}

// A dialog whose "Ask" button asks a question from inside the click, as a dialog that checks its
// input before closing does; "Close" accepts it.
class TAskingDialog : public QDialog
{
public:
    TAskingDialog()
    {
        auto *layout = new QVBoxLayout(this);
        auto *ask = new QPushButton(QStringLiteral("Ask"), this);
        auto *close = new QPushButton(QStringLiteral("Close"), this);
        layout->addWidget(ask);
        layout->addWidget(close);
        connect(ask, &QPushButton::clicked, this, [this] { Answer = AskBox(QStringLiteral("sure?")); });
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
    }
    int Answer = -1;
};

} // namespace

TEST(TDialogAnswersTest, AnswersInOrderAndKeepsTheMessageTexts)
{
    TDialogAnswers answers;
    answers.Add(Click(QStringLiteral("Cancel")));
    answers.Add(Click(QStringLiteral("OK")));
    EXPECT_EQ(AskBox(QStringLiteral("first")), QMessageBox::Cancel);
    EXPECT_EQ(AskBox(QStringLiteral("second")), QMessageBox::Ok);
    EXPECT_EQ(answers.Texts, (QStringList{"first", "second"}));
    EXPECT_EQ(answers.Pending(), 0);
}

TEST(TDialogAnswersTest, AQuestionAskedFromInsideAnAnswerIsAnsweredAndTheDialogTakesTheNextAnswer)
{
    TDialogAnswers answers;
    TAskingDialog dialog;
    answers.Add(Click(QStringLiteral("Ask")));
    answers.Add(Click(QStringLiteral("OK")));
    answers.Add(Click(QStringLiteral("Close")));
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.Answer, QMessageBox::Ok);
    EXPECT_EQ(answers.Texts, QStringList{"sure?"});
}

TEST(TDialogAnswersTest, FailuresCloseTheDialogInsteadOfHanging)
{
    TDialogAnswers answers;
    int result = -1;
    // Nothing queued: the box is refused and named in the failure.
    EXPECT_NONFATAL_FAILURE(result = AskBox(QStringLiteral("unexpected")), "no answer queued");
    EXPECT_NE(result, QMessageBox::Ok);
    EXPECT_EQ(answers.Texts, QStringList{"unexpected"});

    // An answer that leaves its dialog open.
    answers.SetStuckLimit(50);
    answers.Add([](QWidget *) {});
    EXPECT_NONFATAL_FAILURE(result = AskBox(QStringLiteral("stuck")), "stayed open after its answer");

    // A button that is not there.
    answers.Add(Click(QStringLiteral("はい(&Y)")));
    EXPECT_NONFATAL_FAILURE(result = AskBox(QStringLiteral("which?")), "no button");
    EXPECT_EQ(answers.Pending(), 0);
}

TEST(TDialogAnswersTest, AnAnswerNeverUsedIsAFailure)
{
    EXPECT_NONFATAL_FAILURE(
        {
            TDialogAnswers answers;
            answers.Add(Click(QStringLiteral("OK")));
        },
        "never used");
    TDialogAnswers answers;
    answers.Add(Click(QStringLiteral("OK")));
    EXPECT_NONFATAL_FAILURE(answers.Verify(), "1 dialog answer(s) never used");
    EXPECT_EQ(answers.Pending(), 0);
}
