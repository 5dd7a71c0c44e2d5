// Qt's own texts in the programs' boxes and dialogs are Chinese like the rest.
#include "kewa/widgets/MessageBoxDialogs.h"
#include "kewa/widgets/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The other tests compare against translated texts, so they depend on the translations being
// installed for qApp.
TEST(QtTexts, TheTranslationsAreFound)
{
    EXPECT_TRUE(kewa::widgets::installQtTranslations(*qApp));
}

TEST(QtTexts, TheMessageBoxSaysOkInChinese)
{
    // postMessage is expected to leave a QMessageBox open as a top-level window. If several
    // message boxes are found, the loop keeps the last one.
    kewa::widgets::MessageBoxDialogs().postMessage(QStringLiteral("测试"));
    QMessageBox* box = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMessageBox*>(window))
            box = candidate;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    box->close();
}

TEST(QtTexts, StandardButtonsAndTheFileChooserAreChinese)
{
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));

    QFileDialog chooser(nullptr, QStringLiteral("请选择"));
    // The non-native dialog is forced so that its labels are Qt widgets that findChildren can
    // reach.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel* label : chooser.findChildren<QLabel*>())
        labels << label->text();
    const QString all = labels.join(u' ');
    // The test looks for the absence of the English labels rather than exact Chinese ones, so any
    // complete translation passes.
    EXPECT_FALSE(all.contains(QStringLiteral("Look in"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("File name"))) << all.toStdString();
}

} // namespace
