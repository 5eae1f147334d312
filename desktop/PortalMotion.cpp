/*
 * Turns three desktop settings, read over D-Bus, into one yes-or-no answer on reduced motion.
 * Replies to the initial reads and later change signals both end in take(), which has
 * reducedFrom() judge the value and drops whatever that cannot interpret. The latest answer per
 * namespace is kept in m_said, and the combined result goes to the ReducedMotion object, held by
 * reference, so it must outlive the watch.
 */
#include "PortalMotion.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {
const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString Gnome = QStringLiteral("org.gnome.desktop.interface");
const QString GnomeKey = QStringLiteral("enable-animations");
const QString Kde = QStringLiteral("org.kde.kdeglobals.KDE");
const QString KdeKey = QStringLiteral("AnimationDurationFactor");
// The portal's own, desktop-neutral setting, where the portal has it:
// 0 no preference, 1 reduced motion.
const QString Appearance = QStringLiteral("org.freedesktop.appearance");
const QString AppearanceKey = QStringLiteral("reduced-motion");

// Read answers a variant holding the value; portals before version 2 wrap
// it once more.
QVariant unwrapped(QVariant v)
{
    // The bound stops endless unwrapping; a value still wrapped after four layers matches no type
    // below and yields nullopt.
    for (int depth = 0; depth < 4 && v.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        v = qvariant_cast<QDBusVariant>(v).variant();
    return v;
}
} // namespace

namespace PortalMotion {

std::optional<bool> reducedFrom(const QString& nameSpace, const QString& key, const QVariant& value)
{
    const QVariant v = unwrapped(value);
    // GNOME's switch has the opposite sense: enable-animations false gives true here.
    if (nameSpace == Gnome && key == GnomeKey && v.metaType() == QMetaType::fromType<bool>())
        return !v.toBool();
    if (nameSpace == Appearance && key == AppearanceKey && v.metaType() == QMetaType::fromType<uint>())
        return v.toUInt() == 1;
    if (nameSpace == Kde && key == KdeKey) {
        bool ok = false;
        const double factor = v.toDouble(&ok);
        const bool numeric = v.metaType() == QMetaType::fromType<double>() ||
                             v.metaType() == QMetaType::fromType<int>() ||
                             v.metaType() == QMetaType::fromType<QString>();
        // Only zero or less counts: "0" gives true, while "0.5", merely faster animation, gives
        // false.
        if (ok && numeric)
            return factor <= 0;
    }
    return std::nullopt;
}

} // namespace PortalMotion

PortalMotionWatch::PortalMotionWatch(ReducedMotion& motion, const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_motion(motion), m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    // Subscribed before the reads, so a change made while they are pending is not missed.
    m_bus.connect(Service, Path, Interface, QStringLiteral("SettingChanged"), this,
                  SLOT(settingChanged(QString, QString, QDBusVariant)));
    read(Appearance, AppearanceKey);
    read(Gnome, GnomeKey);
    read(Kde, KdeKey);
}

void PortalMotionWatch::read(const QString& nameSpace, const QString& key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Read"));
    call << nameSpace << key;
    // No portal, or one without the setting, answers with an error: nothing said.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 5000), this);
    // With this as context and parent, a reply arriving after destruction never runs the lambda.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, nameSpace, key] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        if (!reply.isError())
            take(nameSpace, key, reply.value().variant());
    });
}

void PortalMotionWatch::settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value)
{
    take(nameSpace, key, value.variant());
}

void PortalMotionWatch::take(const QString& nameSpace, const QString& key, const QVariant& value)
{
    const std::optional<bool> said = PortalMotion::reducedFrom(nameSpace, key, value);
    if (!said)
        return;
    // Keyed by namespace alone, so a second key in the same namespace would overwrite the first.
    m_said[nameSpace] = *said;
    bool any = false;
    for (bool reduced : std::as_const(m_said))
        any = any || reduced;
    // One yes is enough: GNOME true with appearance false still reports true.
    m_motion.report(ReducedMotion::Source::Portal, any);
}
