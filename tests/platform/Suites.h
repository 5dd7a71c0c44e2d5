#pragma once
#include <QObject>
#include <QString>

#include <memory>

// Each suite gets the display of its own X server.
std::unique_ptr<QObject> makePointerConfinerTest(const QString& display);
std::unique_ptr<QObject> makeKeyboardBlockerTest(const QString& display);
std::unique_ptr<QObject> makeBellAndScreenTest(const QString& display);
std::unique_ptr<QObject> makeXvfbToolsTest(const QString& display);
std::unique_ptr<QObject> makeSkipTaskbarTest(const QString& display);
std::unique_ptr<QObject> makeWithoutX11Test(const QString& display);
