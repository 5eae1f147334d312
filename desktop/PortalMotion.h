#pragma once
#include "ReducedMotion.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QVariant>

#include <optional>

class QDBusVariant;

namespace PortalMotion {

// The settings the portal may carry that ask for less motion (its own
// appearance setting, GNOME's, KDE's), and what a value of each says;
// nullopt for any other setting or a value of the wrong type.
std::optional<bool> reducedFrom(const QString& nameSpace, const QString& key, const QVariant& value);

} // namespace PortalMotion

// Follows the desktop's settings portal on a session bus: one asynchronous
// Read per setting at start, so a slow portal never holds the start-up, then
// its SettingChanged signal. Without a bus or a portal it reports nothing.
class PortalMotionWatch final : public QObject {
    Q_OBJECT
public:
    explicit PortalMotionWatch(ReducedMotion& motion,
                               const QDBusConnection& bus = QDBusConnection::sessionBus(),
                               QObject* parent = nullptr);

private slots:
    void settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void read(const QString& nameSpace, const QString& key);
    void take(const QString& nameSpace, const QString& key, const QVariant& value);

    ReducedMotion& m_motion;
    QDBusConnection m_bus;
    // What each setting said last, by its namespace.
    QHash<QString, bool> m_said;
};
