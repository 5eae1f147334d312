#include "IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ctime>
#include <unistd.h>

using Entries = QList<QPair<QString, QString>>;

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Limits how large a file this process may write, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// Makes a directory read-only even for root (the immutable attribute), and
// writable again when it goes out of scope.
class ImmutableDirectory {
public:
    explicit ImmutableDirectory(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY))
    {
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &m_flags) == 0) {
            int flags = m_flags | FS_IMMUTABLE_FL;
            m_set = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~ImmutableDirectory()
    {
        if (m_set)
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &m_flags);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isSet() const { return m_set; }

private:
    int m_fd = -1;
    int m_flags = 0;
    bool m_set = false;
};

// Root reads and writes every file only by its capabilities to override
// file permissions. Without them in effect (on this thread, for as long as
// this lives) the permissions bind root as they bind anyone else; they stay
// permitted and are put back when it goes out of scope.
class WithoutPermissionOverrides {
public:
    WithoutPermissionOverrides()
    {
        if (::syscall(SYS_capget, &m_header, m_old) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_old[0], m_old[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_set = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutPermissionOverrides()
    {
        if (m_set)
            ::syscall(SYS_capset, &m_header, m_old);
    }
    bool isSet() const { return m_set; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_old[2]{};
    bool m_set = false;
};

// Sets (or, for a null value, unsets) environment variables, and puts the
// old values back when it goes out of scope.
class EnvironmentOverride {
public:
    void set(const char* name, const QByteArray& value)
    {
        if (!m_old.contains(name))
            m_old.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                               : std::nullopt);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentOverride()
    {
        for (auto it = m_old.cbegin(); it != m_old.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }

private:
    QHash<QByteArray, std::optional<QByteArray>> m_old;
};

// Works in another folder, and goes back when it goes out of scope.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString& path)
        : m_old(QDir::currentPath()), m_ok(QDir::setCurrent(path))
    {
    }
    ~CurrentFolder() { QDir::setCurrent(m_old); }
    bool isSet() const { return m_ok; }

private:
    QString m_old;
    bool m_ok = false;
};

// Sets a file's modification time `seconds` into the past, without
// following a link.
bool age(const QString& path, int seconds)
{
    const timespec when[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), when, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void perUserFileUnderXdgConfigHome();
    void perUserFile_data();
    void perUserFile();
    void perUserFileFromTheEnvironment_data();
    void perUserFileFromTheEnvironment();
    void noPlaceKeepsNothing();
    void linkTargets_data();
    void linkTargets();
    void leftoversOfKilledWrites_data();
    void leftoversOfKilledWrites();
    void writtenTextsReadBackExactly();
    void rawValues_data();
    void rawValues();
    void unreadableStoreGivesDefaults_data();
    void unreadableStoreGivesDefaults();
    void writeKeepsOtherEntries();
    void garbageFileIsReplacedCleanly();
    void failedWriteLeavesOldFileIntact_data();
    void failedWriteLeavesOldFileIntact();
    void writeToImpossiblePathFails();
    void editedText_data();
    void editedText();
    void awkwardValuesRoundTrip_data();
    void awkwardValuesRoundTrip();
    void qsettingsReadsTheWrittenFile();

private:
    QString freshFile(const QString& name);
    QTemporaryDir m_config;
    QTemporaryDir m_dir;
};

void TestSettingsStore::initTestCase()
{
    QVERIFY(m_config.isValid());
    QVERIFY(m_dir.isValid());
    // Before the first QSettings of this process: it caches the user path.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

QString TestSettingsStore::freshFile(const QString& name)
{
    // A file of its own per test: QSettings caches what it read per path.
    return m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + u'-'
                          + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')
                          + u'/' + name);
}

void TestSettingsStore::perUserFileUnderXdgConfigHome()
{
    IniSettingsStore store;
    QCOMPARE(store.fileName(), m_config.filePath("Tavelin/Tavelin.conf"));
    QCOMPARE(store.fileName(),
             QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tavelin", "Tavelin").fileName());
    QVERIFY(store.write({{"SoundOn", "False"}, {"Stash0", ""}, {"MainLeft", "-4515"}}));
    const QByteArray text = contents(store.fileName());
    QVERIFY2(text.startsWith("[Settings]\n"), text.constData());
    QVERIFY(text.contains("\nSoundOn=False\n"));
    QVERIFY(text.contains("\nStash0=\n"));
    QVERIFY(text.contains("\nMainLeft=-4515\n"));
}

void TestSettingsStore::perUserFile_data()
{
    // "<T>" stands for a scratch folder holding home/ and account/, and no missing/.
    QTest::addColumn<QByteArray>("xdgConfigHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QByteArray>("accountHome");
    QTest::addColumn<QString>("file"); // empty: no place for the store
    const QString inHome = "<T>/home/.config/Tavelin/Tavelin.conf";
    const QString inAccount = "<T>/account/.config/Tavelin/Tavelin.conf";
    QTest::newRow("XDG_CONFIG_HOME absolute")
        << QByteArray("<T>/xdg") << QByteArray("<T>/home") << QByteArray("<T>/account")
        << "<T>/xdg/Tavelin/Tavelin.conf";
    QTest::newRow("XDG_CONFIG_HOME with a trailing slash")
        << QByteArray("<T>/xdg/") << QByteArray("<T>/home") << QByteArray()
        << "<T>/xdg/Tavelin/Tavelin.conf";
    QTest::newRow("XDG_CONFIG_HOME alone, no home at all")
        << QByteArray("<T>/xdg") << QByteArray() << QByteArray() << "<T>/xdg/Tavelin/Tavelin.conf";
    QTest::newRow("XDG_CONFIG_HOME relative: ignored")
        << QByteArray("config") << QByteArray("<T>/home") << QByteArray("<T>/account") << inHome;
    QTest::newRow("XDG_CONFIG_HOME with an unexpanded tilde: ignored")
        << QByteArray("~/.config") << QByteArray("<T>/home") << QByteArray() << inHome;
    QTest::newRow("XDG_CONFIG_HOME empty") << QByteArray("") << QByteArray("<T>/home")
                                           << QByteArray("<T>/account") << inHome;
    QTest::newRow("XDG_CONFIG_HOME unset") << QByteArray() << QByteArray("<T>/home")
                                           << QByteArray("<T>/account") << inHome;
    QTest::newRow("HOME unset: the account's home")
        << QByteArray() << QByteArray() << QByteArray("<T>/account") << inAccount;
    QTest::newRow("HOME empty: the account's home")
        << QByteArray("") << QByteArray("") << QByteArray("<T>/account") << inAccount;
    QTest::newRow("HOME relative: the account's home")
        << QByteArray() << QByteArray("home") << QByteArray("<T>/account") << inAccount;
    QTest::newRow("HOME missing: the account's home")
        << QByteArray() << QByteArray("<T>/missing") << QByteArray("<T>/account") << inAccount;
    QTest::newRow("HOME and the account's home unusable")
        << QByteArray("relative") << QByteArray("<T>/missing") << QByteArray("<T>/missing")
        << QString();
    QTest::newRow("no home anywhere") << QByteArray() << QByteArray() << QByteArray() << QString();
    QTest::newRow("the account's home is the root")
        << QByteArray() << QByteArray() << QByteArray("/") << "/.config/Tavelin/Tavelin.conf";
}

void TestSettingsStore::perUserFile()
{
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, accountHome);
    QFETCH(QString, file);
    QTemporaryDir scratch;
    QVERIFY(QDir().mkpath(scratch.filePath("home")) && QDir().mkpath(scratch.filePath("account")));
    const QByteArray t = QFile::encodeName(scratch.path());
    const auto placed = [&t](QByteArray v) { return v.isNull() ? v : v.replace("<T>", t); };
    QCOMPARE(IniSettingsStore::perUserFile(placed(xdgConfigHome), placed(home), placed(accountHome)),
             QString(file).replace("<T>", scratch.path()));
}

void TestSettingsStore::perUserFileFromTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("xdgConfigHome"); // null: unset
    QTest::addColumn<QByteArray>("home");          // null: unset
    QTest::addColumn<QString>("folder"); // "home", "account" (the password database's) or "xdg"
    QTest::newRow("relative XDG_CONFIG_HOME, started elsewhere")
        << QByteArray("config") << QByteArray("<home>") << "home";
    QTest::newRow("absolute XDG_CONFIG_HOME") << QByteArray("<home>/xdg") << QByteArray("<home>")
                                              << "xdg";
    QTest::newRow("HOME unset") << QByteArray() << QByteArray() << "account";
    QTest::newRow("HOME empty") << QByteArray("") << QByteArray("") << "account";
}

// The product's store finds its place from the real environment: a game
// started from another folder, or without HOME, finds the same file.
void TestSettingsStore::perUserFileFromTheEnvironment()
{
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, folder);
    QTemporaryDir scratch;
    const QString homeDir = scratch.filePath("home");
    QVERIFY(QDir().mkpath(homeDir) && QDir().mkpath(scratch.filePath("elsewhere")));
    const QString account = QFile::decodeName(::getpwuid(::getuid())->pw_dir);
    if (folder == "account" && !QFileInfo(account).isDir())
        QSKIP("this account's home folder does not exist");

    const CurrentFolder elsewhere(scratch.filePath("elsewhere"));
    QVERIFY(elsewhere.isSet());
    {
        EnvironmentOverride env;
        const auto placed = [&](QByteArray v) {
            return v.isNull() ? v : v.replace("<home>", QFile::encodeName(homeDir));
        };
        env.set("XDG_CONFIG_HOME", placed(xdgConfigHome));
        env.set("HOME", placed(home));
        const QString expected = folder == "home" ? homeDir + "/.config/Tavelin/Tavelin.conf"
            : folder == "xdg"                     ? homeDir + "/xdg/Tavelin/Tavelin.conf"
                              : QDir::cleanPath(account + "/.config/Tavelin/Tavelin.conf");
        QCOMPARE(IniSettingsStore().fileName(), expected);
    }
}

void TestSettingsStore::noPlaceKeepsNothing()
{
    QTemporaryDir scratch;
    const CurrentFolder inScratch(scratch.path());
    QVERIFY(inScratch.isSet());
    IniSettingsStore store{QString()};
    QVERIFY(!store.write({{"SoundOn", "False"}, {"Stash0", "3"}}));
    QCOMPARE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                            | QDir::System),
             QStringList());
    QCOMPARE(store.read("SoundOn", "True"), QStringLiteral("True"));
}

void TestSettingsStore::linkTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("settings file elsewhere") << "settings" << true;
    QTest::newRow("empty file") << "empty" << true;
    QTest::newRow("binary file") << "binary" << false;
    QTest::newRow("text file larger than a store") << "large" << false;
    QTest::newRow("named pipe") << "fifo" << false;
    QTest::newRow("device") << "device" << false;
}

// The store may be a link the user made. A settings file at its end is
// kept up to date; anything else there is the user's and stays as it is.
void TestSettingsStore::linkTargets()
{
    QFETCH(QString, target);
    QFETCH(bool, rewritten);
    const QString path = freshFile("Tavelin.conf");
    const QString elsewhere = QFileInfo(path).absolutePath() + "/kept/" + target;
    QDir().mkpath(QFileInfo(elsewhere).absolutePath());
    QByteArray before;
    QString linked = elsewhere;
    if (target == "settings") {
        before = "[Other]\nkept=yes\n\n[Settings]\nStash0=1\n";
    } else if (target == "binary") {
        for (int i = 0; i < 3000; ++i)
            before.append(char((i * 131 + 7) % 256));
    } else if (target == "large") {
        before = "[Settings]\nStash0=1\n" + QByteArray(IniSettingsStore::MaxFileSize, 'x');
    }
    if (target == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(elsewhere).constData(), 0600), 0);
    else if (target == "device")
        linked = "/dev/null";
    else
        put(elsewhere, before);
    QVERIFY(QFile::link(linked, path));

    IniSettingsStore store(path);
    if (!rewritten)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^settings not written: .*Tavelin.conf links to "));
    QCOMPARE(store.write({{"SoundOn", "False"}, {"Stash0", "4"}}), rewritten);

    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(QFileInfo(path).symLinkTarget(), linked);
    if (target == "fifo" || target == "device")
        return;
    const QByteArray after = contents(elsewhere);
    if (!rewritten) {
        QCOMPARE(after, before);
    } else {
        QCOMPARE(store.read("Stash0", "x"), QStringLiteral("4"));
        if (target == "settings")
            QCOMPARE(IniSettingsStore::iniValue(after, "Other", "kept"), std::optional<QString>("yes"));
    }
    // Nothing of the write is left beside either end of the link.
    QCOMPARE(QDir(QFileInfo(elsewhere).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                                 | QDir::Hidden | QDir::System),
             QStringList{target});
}

void TestSettingsStore::leftoversOfKilledWrites_data()
{
    QTest::addColumn<QString>("name"); // beside the store's final file
    QTest::addColumn<QString>("kind"); // file, folder, link, or foreign (another user's file)
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("removed");
    const int old = IniSettingsStore::LeftoverAgeSeconds + 5;
    QTest::newRow("temporary of a killed write") << "Tavelin.conf.QzKbVw" << "file" << old << true;
    QTest::newRow("temporary, capitals first") << "Tavelin.conf.KQzbVw" << "file" << old << true;
    QTest::newRow("digits") << "Tavelin.conf.a1B2c3" << "file" << old << false;
    QTest::newRow("a word: backup") << "Tavelin.conf.backup" << "file" << old << false;
    QTest::newRow("a word: Backup") << "Tavelin.conf.Backup" << "file" << old << false;
    QTest::newRow("a word: BACKUP") << "Tavelin.conf.BACKUP" << "file" << old << false;
    QTest::newRow("binary contents") << "Tavelin.conf.QzKbVw" << "binary" << old << false;
    QTest::newRow("temporary of a write under way") << "Tavelin.conf.QzKbVw" << "file" << 0 << false;
    QTest::newRow("five letters") << "Tavelin.conf.QzKbV" << "file" << old << false;
    QTest::newRow("seven letters") << "Tavelin.conf.QzKbVwX" << "file" << old << false;
    QTest::newRow("not letters") << "Tavelin.conf.Qz-bV_" << "file" << old << false;
    QTest::newRow("another file's temporary") << "Other.conf.QzKbVw" << "file" << old << false;
    QTest::newRow("no dot") << "Tavelin.confQzKbVw" << "file" << old << false;
    QTest::newRow("folder") << "Tavelin.conf.QzKbVw" << "folder" << old << false;
    QTest::newRow("link") << "Tavelin.conf.QzKbVw" << "link" << old << false;
    QTest::newRow("another user's") << "Tavelin.conf.QzKbVw" << "foreign" << old << false;
    QTest::newRow("beside a linked store's file") << "real.conf.QzKbVw" << "beside-link" << old << true;
}

// A write killed between writing and renaming leaves its temporary behind;
// the next successful write removes it and nothing else.
void TestSettingsStore::leftoversOfKilledWrites()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, ageSeconds);
    QFETCH(bool, removed);
    const QString path = freshFile("Tavelin.conf");
    const QString dir = QFileInfo(path).absolutePath();
    QString store = path;
    QString leftover = dir + u'/' + name;
    if (kind == "beside-link") {
        // The store links to a file in another folder: that is where the
        // writes happen, and where their leftovers lie.
        put(dir + "/real/real.conf", "[Settings]\nStash0=1\n");
        QVERIFY(QFile::link(dir + "/real/real.conf", path));
        leftover = dir + "/real/" + name;
    }
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(leftover));
    } else if (kind == "link") {
        put(dir + "/precious", "mine");
        QVERIFY(QFile::link(dir + "/precious", leftover));
    } else if (kind == "binary") {
        put(leftover, QByteArray("\x7f""ELF\x02\x01\x01\x00", 8));
    } else {
        put(leftover, "[Settings]\nStash0=");
    }
    if (kind == "foreign") {
        if (::geteuid() != 0)
            QSKIP("only root can make a file that belongs to another user");
        QCOMPARE(::chown(QFile::encodeName(leftover).constData(), 65534, 65534), 0);
    }
    QVERIFY(age(leftover, ageSeconds));

    IniSettingsStore s(store);
    QVERIFY(s.write({{"Stash0", "5"}}));
    QCOMPARE(s.read("Stash0", "x"), QStringLiteral("5"));
    QCOMPARE(QFileInfo::exists(leftover) || QFileInfo(leftover).isSymLink(), !removed);
    if (kind == "link")
        QCOMPARE(contents(dir + "/precious"), QByteArray("mine"));
}

void TestSettingsStore::writtenTextsReadBackExactly()
{
    IniSettingsStore store(freshFile("Tavelin.conf"));
    const Entries written{{"SoundOn", "True"}, {"Stash0", "13"}, {"Stash1", ""},
                          {"Stash2", "10"},    {"MainLeft", "2880"}, {"MainTop", "-2145"}};
    QVERIFY(store.write(written));
    for (const auto& [key, text] : written)
        QCOMPARE(store.read(key, "default"), text);
    QCOMPARE(store.read("Missing", "default"), QStringLiteral("default"));

    // A later write replaces earlier values.
    QVERIFY(store.write({{"Stash0", "7"}}));
    QCOMPARE(store.read("Stash0", "x"), QStringLiteral("7"));
    QCOMPARE(store.read("Stash2", "x"), QStringLiteral("10"));
}

void TestSettingsStore::rawValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // "default" when the store has none
    QTest::newRow("plain") << QByteArray("[Settings]\nStash0=13\n") << "Stash0" << "13";
    QTest::newRow("comma is not a list") << QByteArray("[Settings]\nStash0=1,5\n") << "Stash0"
                                         << "1,5";
    QTest::newRow("@ is not special")
        << QByteArray("[Settings]\nMainLeft=@Invalid()\n") << "MainLeft" << "@Invalid()";
    QTest::newRow("huge number kept as text")
        << QByteArray("[Settings]\nStash1=99999999999\n") << "Stash1" << "99999999999";
    QTest::newRow("maybe is kept") << QByteArray("[Settings]\nSoundOn=maybe\n") << "SoundOn"
                                   << "maybe";
    QTest::newRow("quoted") << QByteArray("[Settings]\nStash0=\"1 3\"\n") << "Stash0" << "1 3";
    QTest::newRow("quoted with escapes")
        << QByteArray("[Settings]\nSoundOn=\"a\\\"b\\\\c\"\n") << "SoundOn" << "a\"b\\c";
    QTest::newRow("blanks around =") << QByteArray("[Settings]\n  Stash2 =  10 \n") << "Stash2"
                                     << "10";
    QTest::newRow("empty value") << QByteArray("[Settings]\nStash0=\n") << "Stash0" << "";
    QTest::newRow("CR LF lines") << QByteArray("[Settings]\r\nMainTop=450\r\n") << "MainTop"
                                 << "450";
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[Settings]\nMainTop=15\n")
                                     << "MainTop" << "15";
    QTest::newRow("last entry wins")
        << QByteArray("[Settings]\nStash0=1\n[Other]\nx=1\n[Settings]\nStash0=2\n") << "Stash0"
        << "2";
    QTest::newRow("other section") << QByteArray("[General]\nStash0=13\n") << "Stash0"
                                   << "default";
    QTest::newRow("key is case-sensitive") << QByteArray("[Settings]\nstash0=13\n") << "Stash0"
                                           << "default";
    QTest::newRow("comment") << QByteArray("[Settings]\n;Stash0=13\n") << "Stash0" << "default";
    QTest::newRow("line without =") << QByteArray("[Settings]\nStash0\nStash1=5\n") << "Stash1"
                                    << "5";
    QTest::newRow("empty file") << QByteArray() << "SoundOn" << "default";
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 131 + 7) % 256));
    QTest::newRow("binary garbage") << garbage << "SoundOn" << "default";
    QTest::newRow("garbage after the values")
        << QByteArray("[Settings]\nStash0=4\n") + garbage << "Stash0" << "4";
}

void TestSettingsStore::rawValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString path = freshFile("Tavelin.conf");
    put(path, file);
    IniSettingsStore store(path);
    QCOMPARE(store.read(key, "default"), value);
}

void TestSettingsStore::unreadableStoreGivesDefaults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory in its place") << "directory";
    QTest::newRow("named pipe in its place") << "fifo";
    QTest::newRow("far too large") << "large";
    QTest::newRow("no read permission") << "unreadable";
    QTest::newRow("missing") << "missing";
}

void TestSettingsStore::unreadableStoreGivesDefaults()
{
    QFETCH(QString, kind);
    const QString path = freshFile("Tavelin.conf");
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (kind == "directory") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "large") {
        put(path, "[Settings]\nSoundOn=False\n" + QByteArray(IniSettingsStore::MaxFileSize, ' '));
    } else if (kind == "unreadable") {
        put(path, "[Settings]\nSoundOn=False\n");
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    IniSettingsStore store(path);
    std::optional<WithoutPermissionOverrides> asAnyone;
    if (kind == "unreadable" && ::geteuid() == 0) {
        asAnyone.emplace();
        QVERIFY(asAnyone->isSet());
        // The file is there as a file: only its permissions keep it unread.
        QVERIFY(QFileInfo(path).isFile());
        QVERIFY(!QFile(path).open(QIODevice::ReadOnly));
    }
    QCOMPARE(store.read("SoundOn", "True"), QStringLiteral("True"));
    QCOMPARE(store.read("Stash0", "0"), QStringLiteral("0"));
}

void TestSettingsStore::writeKeepsOtherEntries()
{
    const QString path = freshFile("Tavelin.conf");
    put(path, "[Other]\nkept=yes\n\n[Settings]\nMainLeft=300\nMainTop=450\nSoundOn=True\n");
    IniSettingsStore store(path);
    // An exit while maximised writes no position: the old one stays.
    QVERIFY(store.write({{"SoundOn", "False"}, {"Stash0", "1"}, {"Stash1", "2"}, {"Stash2", "3"}}));
    QCOMPARE(store.read("MainLeft", "x"), QStringLiteral("300"));
    QCOMPARE(store.read("MainTop", "x"), QStringLiteral("450"));
    QCOMPARE(store.read("SoundOn", "x"), QStringLiteral("False"));
    QCOMPARE(store.read("Stash2", "x"), QStringLiteral("3"));
    QCOMPARE(IniSettingsStore::iniValue(contents(path), "Other", "kept"), std::optional<QString>("yes"));
}

void TestSettingsStore::garbageFileIsReplacedCleanly()
{
    const QString path = freshFile("Tavelin.conf");
    QByteArray garbage;
    for (int i = 0; i < 2000; ++i)
        garbage.append(char((i * 37 + 11) % 256));
    put(path, garbage);
    IniSettingsStore store(path);
    const Entries written{{"SoundOn", "True"}, {"Stash0", "13"}, {"Stash1", "12"},
                          {"Stash2", "10"},    {"MainLeft", "2880"}, {"MainTop", "2145"}};
    QVERIFY(store.write(written));
    for (const auto& [key, text] : written)
        QCOMPARE(store.read(key, "default"), text);
}

void TestSettingsStore::failedWriteLeavesOldFileIntact_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("disk fills up") << "full";
    QTest::newRow("no room at all") << "nothing";
    QTest::newRow("read-only directory") << "readonly";
}

void TestSettingsStore::failedWriteLeavesOldFileIntact()
{
    QFETCH(QString, fault);
    const QString path = freshFile("Tavelin.conf");
    const QString dir = QFileInfo(path).absolutePath();
    const QByteArray old = "[Settings]\nMainLeft=300\nMainTop=450\nSoundOn=False\nStash0=13\n"
                           "Stash1=12\nStash2=10\n";
    put(path, old);
    IniSettingsStore store(path);
    // Large enough that a limited disk runs out part way through.
    const Entries entries{{"SoundOn", "True"}, {"Stash0", QString(8000, u'7')}};

    bool ok = true;
    if (fault == "full") {
        FileSizeLimit limit(1024);
        ok = store.write(entries);
    } else if (fault == "nothing") {
        FileSizeLimit limit(0);
        ok = store.write(entries);
    } else if (::geteuid() == 0) {
        // Root writes into any directory whose mode says read-only.
        ImmutableDirectory readOnly(dir);
        if (!readOnly.isSet())
            QSKIP("cannot make a directory read-only for root here");
        ok = store.write(entries);
    } else {
        QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        ok = store.write(entries);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                       | QFileDevice::ExeOwner);
    }
    QVERIFY(!ok);
    QCOMPARE(contents(path), old);
    // No temporary or lock file left behind.
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"Tavelin.conf"});
    QCOMPARE(store.read("Stash0", "x"), QStringLiteral("13"));
}

void TestSettingsStore::writeToImpossiblePathFails()
{
    // The folder the store lives in is a plain file: nothing can be created.
    const QString folder = freshFile("Tavelin");
    put(folder, "not a folder");
    IniSettingsStore store(folder + "/Tavelin.conf");
    QVERIFY(!store.write({{"SoundOn", "True"}}));
    QCOMPARE(contents(folder), QByteArray("not a folder"));
}

void TestSettingsStore::editedText_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("edited");
    const Entries e{{"SoundOn", "True"}, {"Stash0", ""}};
    QTest::newRow("no file yet") << QByteArray() << QByteArray("[Settings]\nSoundOn=True\nStash0=\n");
    QTest::newRow("old values replaced, others kept")
        << QByteArray("[Settings]\nMainLeft=300\nSoundOn=False\nStash0=9\nStash0=8\n")
        << QByteArray("[Settings]\nSoundOn=True\nStash0=\nMainLeft=300\n");
    QTest::newRow("other sections and comments kept")
        << QByteArray("; mine\n[Other]\nSoundOn=x\n\n[Settings]\nSoundOn=False\n")
        << QByteArray("; mine\n[Other]\nSoundOn=x\n\n[Settings]\nSoundOn=True\nStash0=\n");
    QTest::newRow("section added after the rest")
        << QByteArray("[General]\nx=1") << QByteArray("[General]\nx=1\n\n[Settings]\nSoundOn=True\nStash0=\n");
    QTest::newRow("binary garbage dropped")
        << QByteArray("\x01\x02[Settings]\x00\xff\nStash0=5\n")
        << QByteArray("[Settings]\nSoundOn=True\nStash0=\n");
}

void TestSettingsStore::editedText()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, edited);
    QCOMPARE(IniSettingsStore::withEntries(old, "Settings", {{"SoundOn", "True"}, {"Stash0", ""}}),
             edited);
}

void TestSettingsStore::awkwardValuesRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("blanks around") << " 13 ";
    QTest::newRow("comma") << "1,5";
    QTest::newRow("at sign") << "@Invalid()";
    QTest::newRow("quotes and backslash") << "a\"b\\c";
    QTest::newRow("line break") << "1\n2";
    QTest::newRow("semicolon") << "a;b";
    QTest::newRow("non-ASCII") << QString::fromUtf8("\u00a3200");
}

void TestSettingsStore::awkwardValuesRoundTrip()
{
    QFETCH(QString, value);
    IniSettingsStore store(freshFile("Tavelin.conf"));
    QVERIFY(store.write({{"Stash0", value}, {"Stash1", "after"}}));
    QCOMPARE(store.read("Stash0", "default"), value);
    QCOMPARE(store.read("Stash1", "default"), QStringLiteral("after"));
}

// The file stays one that QSettings itself reads the same way.
void TestSettingsStore::qsettingsReadsTheWrittenFile()
{
    const QString path = freshFile("Tavelin.conf");
    IniSettingsStore store(path);
    QVERIFY(store.write({{"SoundOn", "False"}, {"Stash0", "13"}, {"Stash1", ""}, {"MainLeft", "-4515"}}));
    QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(settings.status(), QSettings::NoError);
    QCOMPARE(settings.value("Settings/SoundOn").toString(), QStringLiteral("False"));
    QCOMPARE(settings.value("Settings/Stash0").toString(), QStringLiteral("13"));
    QCOMPARE(settings.value("Settings/Stash1").toString(), QString());
    QCOMPARE(settings.value("Settings/MainLeft").toString(), QStringLiteral("-4515"));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
