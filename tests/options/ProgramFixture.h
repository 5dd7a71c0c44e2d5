#pragma once
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace kewa::testing {

bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000);

// The `options` program on an X server of its own (the pointer is not shared with other
// tests), driven with xdotool.
class OptionsOnOwnDisplay : public ::testing::Test {
protected:
    void SetUp() override; // the X server; skips where its tools are missing
    void TearDown() override;

    // Starts the program on the store with the extra environment and waits for its window.
    void startOptions(const QString& storePath, const QProcessEnvironment& extra = {});

    QString run(const QString& program, const QStringList& arguments);
    QString xdotool(const QStringList& arguments) { return run(QStringLiteral("xdotool"), arguments); }
    // The program's top-level window, a child of the root window: the preview panel's native
    // window makes its ancestors and their siblings native X windows of the same program too.
    QString windowOf(qint64 pid);
    QRect geometry();
    void moveTo(const QPoint& at);
    void clickAt(const QPoint& at);
    // What the X server shows of the window.
    QImage grab(const QRect& window);
    static void keep(const QImage& shot, const QString& name);

    QProcess m_xvfb;
    QProcess m_options;
    QString m_display;
    QString m_window;

private:
    QTemporaryDir m_shots;
};

} // namespace kewa::testing
