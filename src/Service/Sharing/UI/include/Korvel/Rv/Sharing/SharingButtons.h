#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Sharing/SharingType.h>
#include <KorvelWidget/KFrame.h>
#include <RvUiWidgets/ButtonWithPopUpContainer.h>

#include <QMap>
#include <QPair>
#include <QString>
#include <QToolButton>

#include <functional>

namespace Korvel::Rv::UI
{
// What a button of a sharing target shows: its object name, through which the style sheet gives
// it its icon, and the getter of its caption (its tool tip in icon-only style).
using SharingServiceInfo = QPair<QString, std::function<QString()>>;
using SharingServices = QMap<Service::Sharing::Type, SharingServiceInfo>;

// One tool button for one sharing target.
class SharingButton : public QToolButton
{
    Q_OBJECT
public:
    SharingButton(Service::Sharing::Type type, const SharingServiceInfo& info, QWidget* parent);
    ~SharingButton() override;

    Service::Sharing::Type GetType() const;

signals:
    void Clicked(Korvel::Rv::Service::Sharing::Type type);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateText();

    Service::Sharing::Type m_type;
    std::function<QString()> m_textGetter;
};

// Buttons of sharing targets in a row, in ascending type order, followed by a stretch.
class SharingButtonsRow : public KFrame
{
    Q_OBJECT
public:
    explicit SharingButtonsRow(QWidget* parent = nullptr);
    SharingButtonsRow(const SharingServices& services, QWidget* parent = nullptr);
    ~SharingButtonsRow() override;

    // Adds buttons for the types that have none yet; a type that has one is logged and skipped.
    void SetShareServices(const SharingServices& services);

signals:
    void SharingItemClicked(Korvel::Rv::Service::Sharing::Type type);

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};

// Buttons of sharing targets in the pop-up of a tool button; a click closes the pop-up first.
class SharingButtonsList : public ButtonWithPopUpContainer
{
    Q_OBJECT
public:
    explicit SharingButtonsList(QWidget* parent = nullptr);
    SharingButtonsList(const SharingServices& services, QWidget* parent = nullptr);
    ~SharingButtonsList() override;

    // As for the row, without a stretch.
    void SetShareServices(const SharingServices& services);

signals:
    void SharingItemClicked(Korvel::Rv::Service::Sharing::Type type);

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
