/*
 * Turns a map of sharing targets into tool buttons, laid out either in a row or in a pop-up. Both
 * containers pass the map to AddButtons, which creates the missing buttons and leaves placing and
 * connecting them to the container's callback. A click travels from the button's Clicked signal,
 * which carries the target's type, to the container's SharingItemClicked. Each button fetches its
 * caption through a getter, so a new language or style needs no new map.
 */
#include "Korvel/Rv/Sharing/SharingButtons.h"

#include <QEvent>
#include <QHBoxLayout>

#include <glog/logging.h>

#include <map>

namespace Korvel::Rv::UI
{
using Service::Sharing::Type;

SharingButton::SharingButton(Type type, const SharingServiceInfo& info, QWidget* parent)
    : QToolButton(parent), m_type(type), m_textGetter(info.second)
{
    // Makes the type known to Qt's meta-object system, which a queued connection needs to carry it
    // as a signal argument.
    qRegisterMetaType<Type>();
    setObjectName(info.first);
    connect(this, &QToolButton::clicked, this, [this] { emit Clicked(m_type); });
}

SharingButton::~SharingButton() = default;

Type SharingButton::GetType() const
{
    return m_type;
}

void SharingButton::changeEvent(QEvent* event)
{
    // A new style sheet can switch between icon-only and text, which decides where the caption
    // belongs, so a change of style counts as much as one of language.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        UpdateText();
    QToolButton::changeEvent(event);
}

bool SharingButton::event(QEvent* event)
{
    // The style sheet may set the tool-button style while it polishes the button: its first text
    // goes where that style puts it.
    const bool handled = QToolButton::event(event);
    if (event->type() == QEvent::Polish)
        UpdateText();
    return handled;
}

void SharingButton::UpdateText()
{
    // Without a getter, the text and the tool tip stay as they are.
    if (!m_textGetter)
        return;
    const QString text = m_textGetter();
    if (toolButtonStyle() == Qt::ToolButtonIconOnly)
        setToolTip(text);
    else
        setText(text);
}

namespace
{
// Creates the buttons of the types that have none yet, in ascending type order; hands each new
// one to `place`.
template <class Place>
void AddButtons(const SharingServices& services, std::map<Type, SharingButton*>& buttons, QWidget* parent,
                const char* caller, Place place)
{
    // QMap iterates in ascending key order. That order holds within one call; buttons from a later
    // call follow the earlier ones whatever their type.
    for (auto entry = services.cbegin(); entry != services.cend(); ++entry)
    {
        // If a second call brings one known target and one new one, the known one is logged and
        // keeps its button and caption getter, and only the new one is created.
        if (buttons.count(entry.key()) != 0)
        {
            LOG(ERROR) << caller << ": Already contains " << Service::Sharing::Number(entry.key()) << " sharing";
            continue;
        }
        auto* button = new SharingButton(entry.key(), entry.value(), parent);
        buttons.emplace(entry.key(), button);
        place(button);
    }
}
}

class SharingButtonsRow::Impl
{
public:
    SharingServices services;
    std::map<Type, SharingButton*> buttons;
    QHBoxLayout* layout = nullptr;
};

SharingButtonsRow::SharingButtonsRow(QWidget* parent) : KFrame(parent), m_impl(new Impl)
{
    m_impl->layout = new QHBoxLayout(this);
    m_impl->layout->setContentsMargins(0, 0, 0, 0);
    m_impl->layout->setSpacing(0);
    // Has to stay the last item of the layout, as SetShareServices computes its insert position
    // from it.
    m_impl->layout->addStretch();
}

// The delegated constructor has already created the layout and its stretch, which SetShareServices
// relies on.
SharingButtonsRow::SharingButtonsRow(const SharingServices& services, QWidget* parent) : SharingButtonsRow(parent)
{
    SetShareServices(services);
}

SharingButtonsRow::~SharingButtonsRow() = default;

void SharingButtonsRow::SetShareServices(const SharingServices& services)
{
    m_impl->services = services;
    // New buttons go before the row's one stretch, after the buttons there already.
    AddButtons(services, m_impl->buttons, this, "SharingRowButton::SetShareServices", [this](SharingButton* button) {
        // In an empty row count() is 1 and the button goes to index 0; with two buttons it is 3
        // and the new one goes to index 2.
        m_impl->layout->insertWidget(m_impl->layout->count() - 1, button);
        connect(button, &SharingButton::Clicked, this, &SharingButtonsRow::SharingItemClicked);
    });
}

// Needs no layout of its own, unlike the row, because new buttons are handed to AppendWidget of
// the base class.
class SharingButtonsList::Impl
{
public:
    SharingServices services;
    std::map<Type, SharingButton*> buttons;
};

SharingButtonsList::SharingButtonsList(QWidget* parent) : ButtonWithPopUpContainer(parent), m_impl(new Impl)
{
}

SharingButtonsList::SharingButtonsList(const SharingServices& services, QWidget* parent)
    : SharingButtonsList(parent)
{
    SetShareServices(services);
}

SharingButtonsList::~SharingButtonsList() = default;

void SharingButtonsList::SetShareServices(const SharingServices& services)
{
    m_impl->services = services;
    AddButtons(services, m_impl->buttons, this, "SharingButton::SetShareServices", [this](SharingButton* button) {
        AppendWidget(button);
        connect(button, &SharingButton::Clicked, this, [this](Type type) {
            // Comes before the signal, so directly connected slots run after the pop-up was told
            // to close.
            HidePopup();
            emit SharingItemClicked(type);
        });
    });
}
}
