#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QFileSystemWatcher;

// The desktop's wish for less motion. Each source (the settings portal, the
// KDE configuration file) reports what it says; the wish holds when any of
// them asks for it, so a player who turned animations off in one place is
// never shown them because another place is silent or was left at its
// default.
class ReducedMotion final : public QObject {
    Q_OBJECT
public:
    enum class Source { Portal, KdeGlobals, Count };

    bool reduced() const { return m_reduced; }
    // What a source says now; nullopt when it says nothing (absent, unreadable).
    void report(Source source, std::optional<bool> reduced);

signals:
    void changed(bool reduced);

private:
    std::optional<bool> m_said[int(Source::Count)];
    bool m_reduced = false;
};

namespace KdeMotion {

// The animation speed KDE keeps in kdeglobals ([KDE] AnimationDurationFactor,
// 0 meaning no animations); nullopt when the text does not set it. Groups
// and keys may carry KDE's "[$i]"-style flags.
std::optional<double> durationFactor(const QByteArray& kdeglobals);

// The kdeglobals files in the order KDE reads them, most important first:
// the user's ($XDG_CONFIG_HOME, else ~/.config), then $XDG_CONFIG_DIRS
// (else /etc/xdg).
QStringList configFiles();

// Whether the first of `files` that sets the factor asks for no animations.
std::optional<bool> reducedFrom(const QStringList& files);

} // namespace KdeMotion

// Follows kdeglobals: read at once, read again whenever one of the files or
// the folder it lives in changes (KDE replaces the file by a rename).
class KdeGlobalsWatch final : public QObject {
    Q_OBJECT
public:
    KdeGlobalsWatch(ReducedMotion& motion, QStringList files = KdeMotion::configFiles(),
                    QObject* parent = nullptr);
    // Reads the files again and reports what they say.
    void reread();

private:
    void watch();

    ReducedMotion& m_motion;
    QStringList m_files;
    QFileSystemWatcher* m_watcher;
};
