#pragma once
class QCoreApplication;

namespace kewa::widgets {

// Loads Qt's own Chinese texts (standard buttons, file and colour dialogs, socket errors)
// into the application, whatever the user's locale: the whole interface is Chinese.
// Without the translation files the texts stay Qt's English ones; returns whether they
// were loaded.
bool installQtTranslations(QCoreApplication& app);

} // namespace kewa::widgets
