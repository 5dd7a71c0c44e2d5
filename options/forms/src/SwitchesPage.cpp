/*
 * Builds the switches page and hands its parts to two helpers that fill it. It makes the message
 * edit and the timed-functions group box and joins them into a message line. The maxim controls
 * and the timed controls both report through that line. Setup calls from outside and the
 * page-shown event are passed on to the matching helper. The page also tidies the maxim INI file
 * itself and shows any error on the same line.
 */
#include "kewa/options/SwitchesPage.h"

#include "kewa/options/MaximSwitches.h"
#include "kewa/options/PageLook.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/options/TimedSwitches.h"
#include "kewa/settings/MaximFile.h"

#include <QGroupBox>
#include <QLineEdit>

namespace kewa::options {
namespace {

// A frameless edit with a grey base, at a fixed place on the page; the page is its parent, so the
// page owns it.
QLineEdit* makeMessageEdit(QWidget* page)
{
    auto* edit = new QLineEdit(page);
    edit->setObjectName(QStringLiteral("Edit4"));
    edit->setGeometry(88, 143, 449, 24);
    edit->setFrame(false);
    edit->setAttribute(Qt::WA_InputMethodEnabled, true);
    QPalette colours = edit->palette();
    colours.setColor(QPalette::Base, QColor(207, 207, 207));
    edit->setPalette(colours);
    return edit;
}

// The constructor finds this box again by its object name, so "GroupBox5" here and in the lookup
// there must stay the same.
QGroupBox* makeTimedGroup(QWidget* page)
{
    auto* group = new QGroupBox(MessageLine::kTimedCaption, page);
    group->setObjectName(QStringLiteral("GroupBox5"));
    group->setGeometry(24, 160, 241, 113);
    return group;
}

} // namespace

SwitchesPage::SwitchesPage(OptionsServices services, Handlers& handlers, QWidget* parent)
    : QWidget(parent), m_services(services), m_line(makeMessageEdit(this), makeTimedGroup(this))
{
    applyPageLook(this);
    m_maxims = std::make_unique<MaximSwitches>(this, services, handlers, m_line);
    // findChild looks up the box made by makeTimedGroup by its name; if the name changed,
    // TimedSwitches would receive a null group.
    m_timed = std::make_unique<TimedSwitches>(this, findChild<QGroupBox*>(QStringLiteral("GroupBox5")), services,
                                              handlers, m_line);
    // The message line lies over the groups' lower edge.
    m_line.editor()->raise();
}

SwitchesPage::~SwitchesPage() = default;

void SwitchesPage::setUpSwitches() { m_maxims->setUpSwitches(); }
void SwitchesPage::setUpLooks() { m_maxims->setUpLooks(); }
void SwitchesPage::setUpTimedFunctions() { m_timed->setUpFromSettings(); }

// tidyUp returns an error text that is empty on success, so only a failure reaches the message
// line.
void SwitchesPage::tidyUpMaximFile()
{
    settings::IniFile file(m_services.model.settings().maximFile);
    const QString error = settings::maxims::tidyUp(file);
    if (!error.isEmpty())
        m_line.show(error);
}

void SwitchesPage::onShown() { m_maxims->onPageShown(); }

} // namespace kewa::options

#include "kewa/options/moc_SwitchesPage.cpp"
