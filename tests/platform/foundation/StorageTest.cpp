/*
 * Exercises settings, secure items, paths, file writes, property lists, configuration, device
 * versions and observable values. Storage tests write through one object and read back through a
 * second one opened on the same path, or straight from the file, so the check covers what reached
 * the disk. The shared stores, the root folder, the free-space source and the device profile are
 * process-wide, so a change made to them in one test can reach later code. The observable tests
 * record each callback's arguments and compare the whole sequence, which also pins down the calls
 * that must not happen.
 */
#include "platform/foundation/Config.h"
#include "platform/foundation/DataFileTroubles.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zq;

TEST(UserDefaults, TypedValuesSurviveARestart) {
  // The odd 123 milliseconds show whether the stored date keeps more than whole seconds.
  const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
  {
    auto& d = UserDefaults::standard();
    // This is 2^32 + 1, which would come back as 1 if it were cut to 32 bits.
    d.setInteger(4294967297LL, "userId");
    d.setDouble(0.5, "ratio");
    d.setBool(true, "flag");
    d.setString(QStringLiteral("墨鲸"), "name");
    d.setDate(when, "when");
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end.
    d.setData(QByteArray("\x00\x01\xff", 3), "blob");
    d.setObject(QStringList{"a", "b"}, "list");
    d.setObject(QVariantMap{{"n", 3}, {"s", "x"}}, "map");
    ASSERT_TRUE(d.synchronize());
  }
  // A new object has no values in memory, so everything it returns comes from the file that
  // synchronize wrote.
  UserDefaults reloaded(UserDefaults::standard().filePath());
  EXPECT_EQ(reloaded.integerForKey("userId"), 4294967297LL);
  EXPECT_EQ(reloaded.doubleForKey("ratio"), 0.5);
  EXPECT_TRUE(reloaded.boolForKey("flag"));
  EXPECT_EQ(reloaded.stringForKey("name"), QStringLiteral("墨鲸"));
  EXPECT_EQ(reloaded.dateForKey("when"), when);
  EXPECT_EQ(reloaded.dataForKey("blob"), QByteArray("\x00\x01\xff", 3));
  EXPECT_EQ(reloaded.stringArrayForKey("list"), (QStringList{"a", "b"}));
  EXPECT_EQ(reloaded.dictionaryForKey("map").value("n").toLongLong(), 3);
}

TEST(UserDefaults, AbsentDiffersFromZeroAndUnsyncedChangesAreLostOnReload) {
  auto& d = UserDefaults::standard();
  EXPECT_FALSE(d.objectForKey("count").has_value());
  // A missing key also reads as 0; only objectForKey and contains tell it from a stored 0.
  EXPECT_EQ(d.integerForKey("count"), 0);
  d.setInteger(0, "count");
  EXPECT_TRUE(d.contains("count"));
  d.registerDefaults({{"UserAgent", "agent"}});
  EXPECT_EQ(d.stringForKey("UserAgent"), "agent");
  // This puts count = 0 in the file. The 5 set next is only in memory, so reload drops it, and the
  // key reads 0 but still exists.
  d.synchronize();
  d.setInteger(5, "count");
  d.reload();
  EXPECT_EQ(d.integerForKey("count"), 0);
  EXPECT_TRUE(d.contains("count"));
  d.removeObjectForKey("count");
  EXPECT_FALSE(d.contains("count"));
}

TEST(UserDefaults, SettingWhatIsStoredWritesNothingButAnotherTypeDoes) {
  auto& d = UserDefaults::standard();
  d.setInteger(1, "launch");
  d.setString(QStringLiteral("1.0"), "version");
  ASSERT_TRUE(d.synchronize());
  d.reload();  // values as read back from the file
  const QString path = d.filePath();
  // A failed ASSERT_TRUE in here returns from the lambda only, not from the test; such assertions
  // also need a function that returns void.
  const auto writeMarker = [&] {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("{\"marker\":1}");
  };
  const auto fileText = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  writeMarker();  // stands for the file as it is: an unneeded write would replace it
  // The setters compare with the values in memory, which came from the reload, and do not notice
  // the marker in the file. Equal values must leave nothing to save, so synchronize succeeds
  // without touching it.
  d.setInteger(1, "launch");
  d.setString(QStringLiteral("1.0"), "version");
  ASSERT_TRUE(d.synchronize());
  EXPECT_EQ(fileText(), "{\"marker\":1}");
  // The number 1 and true convert to each other, yet they are stored as different types, so this
  // counts as a change. The write then saves everything held in memory, which is why version is
  // still there after the reload below.
  d.setBool(true, "launch");
  ASSERT_TRUE(d.synchronize());
  EXPECT_NE(fileText(), "{\"marker\":1}");
  d.reload();
  EXPECT_TRUE(d.boolForKey("launch"));
  EXPECT_EQ(d.stringForKey("version"), "1.0");
}

TEST(UserDefaults, TypeMismatchesReadAsZeroValues) {
  auto& d = UserDefaults::standard();
  d.setString(QStringLiteral("12"), "n");
  // A numeric string does convert to an integer; the dictionary and date readers have no such
  // conversion and give an empty map and an invalid date.
  EXPECT_EQ(d.integerForKey("n"), 12);
  EXPECT_TRUE(d.dictionaryForKey("n").isEmpty());
  EXPECT_FALSE(d.dateForKey("n").isValid());
}

// A settings or secure-store file with garbage in it is set aside under a dated name, byte
// for byte, with a report for the user; the store starts empty and its next write makes a
// new file beside the kept one.
TEST(DamagedStoreFiles, AreSetAsideUnderADatedNameAndTheStoreStartsEmpty) {
  const struct {
    const char* name;
    std::function<QString()> path;
    std::function<bool(const QString&)> reopenAndWrite;  // true when the reopened store held nothing
    QString what;
  } cases[] = {
      {"settings", [] { return UserDefaults::standard().filePath(); },
       [](const QString& path) {
         // A fresh object has to be opened here, because the shared one still holds the values set
         // earlier and would not read the damaged file.
         UserDefaults d(path);
         const bool empty = !d.contains("first");
         d.setBool(true, "again");
         return d.synchronize() && empty;
       },
       QStringLiteral("设置")},
      {"secure store", [] { return SecureStore::shared().filePath(); },
       [](const QString& path) {
         SecureStore store(path);
         const bool empty = !store.findOne("session", "token").has_value();
         // The same service and account were added before the damage, and add refuses duplicates,
         // so its success also shows that the old item is gone.
         return store.add({"session", "token", "new", {}, {}, {}, {}}) && empty;
       },
       QStringLiteral("登录信息")},
  };
  UserDefaults::standard().setBool(true, "first");
  ASSERT_TRUE(UserDefaults::standard().synchronize());
  ASSERT_TRUE(SecureStore::shared().add({"session", "token", "tok-1", {}, {}, {}, {}}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Discards reports that are already waiting, so the count of one below belongs to this case
    // alone.
    DataFileTroubles::takePending();
    const QString path = c.path();
    // The text starts as valid JSON with the key "first" and breaks off inside its value. A store
    // that kept the part it could read might still report that key, and the settings case would
    // then fail its emptiness check.
    const QByteArray garbage("{\"first\": {\"t\": \"bool\", \"v\": tr\x01\xff garbage");
    ASSERT_TRUE(files::atomicWrite(path, garbage));

    EXPECT_TRUE(c.reopenAndWrite(path));
    // The wildcard finds whatever was set aside next to the original; the expression below then
    // insists on eight digits, a hyphen and six digits at the end of the name.
    const QStringList kept = QDir(QFileInfo(path).absolutePath())
                                 .entryList({QFileInfo(path).fileName() + ".damaged-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << "the damaged file is kept aside";
    EXPECT_TRUE(QRegularExpression("\\.damaged-\\d{8}-\\d{6}$").match(kept.first()).hasMatch()) << kept.first().toStdString();
    const QString aside = QFileInfo(path).absolutePath() + "/" + kept.first();
    EXPECT_EQ(files::readAll(aside).value_or(QByteArray()), garbage);
    EXPECT_NE(files::readAll(path).value_or(QByteArray()), garbage) << "a new file holds the new write";

    const QList<DataFileTrouble> told = DataFileTroubles::takePending();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().kind, DataFileTrouble::Kind::SetAside);
    EXPECT_EQ(told.first().aside, aside);
    EXPECT_EQ(told.first().what, c.what);
    EXPECT_FALSE(told.first().reason.isEmpty());
  }
}

TEST(SecureStore, ItemsPersistInAnOwnerOnlyFile) {
  {
    auto& store = SecureStore::shared();
    // The fields are given by position: service and account first, the value third and the access
    // group last, as the reads further down confirm.
    EXPECT_TRUE(store.add({"svc", "Alice", "secret-token", "g", "d", "l", "grp"}));
    EXPECT_FALSE(store.add(SecureItem{"svc", "Alice", "other", {}, {}, {}, {}}));  // duplicate
    EXPECT_FALSE(store.update(SecureItem{"svc", "nobody", "x", {}, {}, {}, {}}));
  }
  struct stat st {};
  const QString file = SecureStore::shared().filePath();
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner on
  // the file, and search permission as well on its folder.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(QFile::encodeName(Paths::secure()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(file.startsWith(Paths::documents()));

  SecureStore reopened(file);
  // The account was stored as "Alice", so "alice" matches only when case is ignored; the same
  // lookup without the flag finds nothing.
  auto item = reopened.findOne("svc", "alice", /*caseInsensitive=*/true);
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->value, QByteArray("secret-token"));
  EXPECT_EQ(item->accessGroup, "grp");
  EXPECT_FALSE(reopened.findOne("svc", "alice").has_value());
  EXPECT_TRUE(reopened.remove("svc", "Alice"));
  // Yet another object on the same file shows that remove reached the disk without a separate save
  // call.
  EXPECT_FALSE(SecureStore(file).findOne("svc", "Alice").has_value());
}

TEST(Paths, FoldersFollowTheRootAndFileHelpersWork) {
  QTemporaryDir other;
  Paths::setRoot(other.path());
  EXPECT_TRUE(Paths::documents().startsWith(other.path()));
  EXPECT_TRUE(QDir(Paths::caches()).exists());
  // The standard settings object has to follow the new root, rather than keep the path it had
  // under the old one.
  EXPECT_TRUE(UserDefaults::standard().filePath().startsWith(other.path()));

  // The folders a and b do not exist under the fresh root, so atomicWrite has to create them.
  const QString file = Paths::documents() + "/a/b/c.txt";
  ASSERT_TRUE(files::atomicWrite(file, "one"));
  files::AppendStream stream(file);
  stream.append("+two");
  // Closed before the read, so that the appended text is in the file by then.
  stream.close();
  EXPECT_EQ(files::readAll(file).value(), QByteArray("one+two"));
  EXPECT_FALSE(files::readAll(file + ".missing").has_value());

  const QString hostile = QStringLiteral("../../etc/passwd\n名字");
  const QString safe = files::safeFileName(hostile);
  EXPECT_FALSE(safe.contains('/'));
  // The same input must give the same name, so that a file can be found again from its original
  // title.
  EXPECT_EQ(safe, files::safeFileName(hostile));
  // The replaced source's number comes back unchanged, so it is already in the unit that
  // freeSpaceMB reports. Passing null afterwards takes the replacement out again.
  files::setFreeSpaceSource([](const QString&) { return qint64(42); });
  EXPECT_EQ(files::freeSpaceMB(Paths::documents()), 42);
  files::setFreeSpaceSource(nullptr);
}

// A write replaces the file whole: a new file is owner-only, an existing one keeps its mode
// unless owner-only is asked for, a link keeps pointing at the file it replaced, and a write
// that cannot be made leaves the file as it was and no temporary file behind.
TEST(AtomicWrite, ReplacesTheFileWholeWithTheModeItShouldHave) {
  QTemporaryDir dir;
  // lstat reports on the path itself and does not follow a link. A path that cannot be examined
  // gives 0, which matches none of the expected modes.
  const auto modeOf = [](const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0u;
  };
  const struct {
    const char* name;
    unsigned before;  // 0: no file yet
    bool ownerOnly;
    unsigned after;
  } cases[] = {
      {"new", 0, false, 0600}, {"readable", 0644, false, 0644}, {"group", 0640, false, 0640},
      {"secret", 0644, true, 0600}, {"new secret", 0, true, 0600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    if (c.before) {
      ASSERT_TRUE(files::atomicWrite(path, "old"));
      // The starting mode has to be set by hand, since atomicWrite would have created the file as
      // 0600. For "readable" the 0644 then survives the second write, while for "secret" the
      // owner-only flag narrows it to 0600.
      ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.before), 0);
    }
    ASSERT_TRUE(files::atomicWrite(path, "new contents", c.ownerOnly));
    EXPECT_EQ(files::readAll(path).value_or(QByteArray()), QByteArray("new contents"));
    EXPECT_EQ(modeOf(path), c.after);
  }

  const QString target = dir.filePath("target"), link = dir.filePath("link");
  ASSERT_TRUE(files::atomicWrite(target, "old"));
  ASSERT_TRUE(QFile::link(target, link));
  // If the write replaced the link itself, the link would turn into a plain file and target would
  // still read "old".
  ASSERT_TRUE(files::atomicWrite(link, "through the link"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(files::readAll(target).value_or(QByteArray()), QByteArray("through the link"));

  // A file where its folder should be: nothing can be written there.
  EXPECT_FALSE(files::atomicWrite(target + "/inside", "lost"));
  EXPECT_EQ(files::readAll(target).value_or(QByteArray()), QByteArray("through the link"));
  // The folder must hold exactly the five case files, the link and its target. The names are
  // sorted because the listing is requested in name order.
  QStringList expected;
  for (const auto& c : cases) expected << QString::fromLatin1(c.name);
  expected << "link" << "target";
  expected.sort();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name), expected)
      << "no temporary file is left";
}

// The launch's hold on the flushes lasts until its release or the holder's end; what is
// written meanwhile is in its file at once, and a file gone before the release is no fault.
TEST(FlushHold, LastsUntilTheReleaseOrItsEndAndWritesLandAtOnce) {
  QTemporaryDir dir;
  const QString kept = dir.filePath("kept"), gone = dir.filePath("gone");
  // A hold left over from elsewhere would make the later checks meaningless, so the test stops
  // here if there is one.
  ASSERT_FALSE(files::flushesHeld());
  {
    const files::FlushHold hold;
    EXPECT_TRUE(files::flushesHeld());
    ASSERT_TRUE(files::atomicWrite(kept, "written while held"));
    ASSERT_TRUE(files::atomicWrite(gone, "removed before the release"));
    EXPECT_EQ(files::readAll(kept).value_or(QByteArray()), QByteArray("written while held"));
    ASSERT_TRUE(QFile::remove(gone));
    // One of the two files written under the hold no longer exists at this point, and the release
    // has to get past it.
    files::releaseFlushes();
    EXPECT_FALSE(files::flushesHeld());
    files::releaseFlushes();  // once is enough
    // The hold object is still alive but already released, so this is an ordinary write. Its
    // destructor then ends a hold that was given up earlier, which must do no harm.
    ASSERT_TRUE(files::atomicWrite(kept, "written after"));
  }
  EXPECT_FALSE(files::flushesHeld());
  {
    // There is no explicit release this time; leaving the scope has to end the hold.
    const files::FlushHold hold;
    ASSERT_TRUE(files::atomicWrite(kept, "held to the end"));
  }
  EXPECT_FALSE(files::flushesHeld());
  EXPECT_EQ(files::readAll(kept).value_or(QByteArray()), QByteArray("held to the end"));
}

TEST(PropertyList, RoundTripsEveryTypeAndRejectsGarbage) {
  // The values are picked to break a careless writer: text with markup characters, an integer
  // below the 32-bit range, both booleans, and nested containers.
  const QVariantMap root{
      {"s", QStringLiteral("文本 & <x>")}, {"i", QVariant::fromValue(qint64(-4294967297LL))}, {"r", 0.25},
      {"t", true}, {"f", false}, {"d", QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC)},
      {"data", QByteArray("\x01\x02", 2)}, {"a", QVariantList{1, "two"}}, {"m", QVariantMap{{"k", "v"}}}};
  const QString path = Paths::library() + "/x.plist";
  ASSERT_TRUE(plist::writeFile(path, root));
  auto back = plist::readFile(path);
  ASSERT_TRUE(back.has_value());
  const QVariantMap m = back->toMap();
  EXPECT_EQ(m["s"].toString(), root["s"].toString());
  EXPECT_EQ(m["i"].toLongLong(), -4294967297LL);
  EXPECT_EQ(m["r"].toDouble(), 0.25);
  EXPECT_TRUE(m["t"].toBool());
  EXPECT_FALSE(m["f"].toBool());
  EXPECT_EQ(m["d"].toDateTime(), root["d"].toDateTime());
  EXPECT_EQ(m["data"].toByteArray(), QByteArray("\x01\x02", 2));
  EXPECT_EQ(m["a"].toList().value(1).toString(), "two");
  EXPECT_EQ(m["m"].toMap().value("k").toString(), "v");

  QString error;
  // In turn: empty input, a key without a value, an integer that is not a number, a wrong root
  // element, and a dictionary value without a key.
  for (const char* bad : {"", "<plist><dict><key>a</key></dict></plist>", "<plist><integer>x</integer></plist>",
                          "<html/>", "<plist><dict><string>a</string></dict></plist>"}) {
    EXPECT_FALSE(plist::parse(bad, &error).has_value()) << bad;
    EXPECT_FALSE(error.isEmpty());
  }
}

TEST(Config, EnvironmentOverridesFileAndTestsCanSetKeys) {
  // The name is the prefix plus the key in capitals, with the dot turned into an underscore. Inner
  // capitals add no separator, so bundle.shortVersion becomes ZQCONF_BUNDLE_SHORTVERSION.
  EXPECT_EQ(Config::environmentName("host.read"), "ZQCONF_HOST_READ");
  EXPECT_FALSE(Config::value("bundle.shortVersion").isEmpty());
  // The key was looked up just before, so this also shows that the environment is consulted at
  // each call and not remembered from the first.
  qputenv("ZQCONF_BUNDLE_SHORTVERSION", "9.9.9");
  EXPECT_EQ(Config::value("bundle.shortVersion"), "9.9.9");
  qunsetenv("ZQCONF_BUNDLE_SHORTVERSION");
  Config::set("bundle.shortVersion", "1.2");
  EXPECT_EQ(Bundle::info().shortVersion, "1.2");
  EXPECT_EQ(Config::value("no.such.key", "fallback"), "fallback");
}

TEST(Device, VersionComparisonIsNumericPerComponent) {
  struct Case { const char* a; const char* b; int expected; };
  // Components compare as numbers, so 9.10 is above 9.9 although it sorts lower as text. A missing
  // component counts as zero: 9.3 equals 9.3.0, and 8 is below 8.0.1.
  for (const Case& c : {Case{"9.3", "9.3", 0}, Case{"9.3", "10.0", -1}, Case{"10.1", "9.3", 1},
                        Case{"9.3", "9.3.0", 0}, Case{"9.10", "9.9", 1}, Case{"8", "8.0.1", -1}}) {
    EXPECT_EQ(compareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  }
  EXPECT_TRUE(Device::systemVersionAtLeast("8.0"));
  EXPECT_FLOAT_EQ(Device::systemVersionFloat(), 9.3f);
  const QString id = Device::identifierForVendor();
  EXPECT_EQ(id.size(), 36);
  // A second request must return the same identifier, not generate a new one.
  EXPECT_EQ(Device::identifierForVendor(), id);
}

TEST(Device, SystemVersionNumberIsTheLeadingMajorMinor) {
  struct Case { const char* text; float expected; };
  // The profile is shared by the whole process, so it is saved here and put back at the end. The
  // loop uses EXPECT rather than ASSERT, so a failed case does not skip that restore.
  const DeviceProfile saved = Device::profile();
  // Reading stops at the second dot or the first character that cannot belong to the number: 9.3.2
  // gives 9.3, 11.2beta gives 11.2 and "8." gives 8. Text without a leading number gives 0.
  for (const Case& c : {Case{"9.3", 9.3f}, Case{"9.3.2", 9.3f}, Case{"10", 10.0f}, Case{"10.3.1", 10.3f},
                        Case{"", 0.0f}, Case{"abc", 0.0f}, Case{"8.", 8.0f}, Case{"11.2beta", 11.2f}}) {
    EXPECT_FLOAT_EQ(leadingVersionNumber(c.text), c.expected) << c.text;
    DeviceProfile p = saved;
    p.systemVersion = c.text;
    Device::setProfile(p);
    EXPECT_FLOAT_EQ(Device::systemVersionFloat(), c.expected) << c.text;
  }
  Device::setProfile(saved);
}

TEST(Observable, ReportsChangesWithOldValuesAndDiesWithItsOwner) {
  Observable<int> state(0);
  std::vector<std::pair<int, int>> changes, every;
  int initial = -1;
  auto owner = std::make_unique<QObject>();
  state.observe(owner.get(), [&](const int& n, const int& o) { changes.emplace_back(n, o); });
  state.observe(owner.get(), [&](const int& n, const int& o) { every.emplace_back(n, o); },
                int(ObserveOption::EveryAssignment));
  // With no owner, only the token ends this observation. Initial calls the handler during observe
  // itself, which moves initial from -1 to 0 before any assignment.
  auto token = state.observe(nullptr, [&](const int& n, const int&) { initial = n; }, int(ObserveOption::Initial));
  EXPECT_EQ(initial, 0);
  // The first assignment reports {1, 0}. The repeated 1 reaches only the EveryAssignment observer.
  // The silent 5 reaches nobody but becomes the old value, so the last assignment reports {2, 5}.
  // That makes two entries in changes and three in every.
  state = 1;
  state = 1;
  state.setSilently(5);
  state = 2;
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 0}, {2, 5}}));
  EXPECT_EQ(every.size(), 3u);
  // Destroying the owner ends its two observations and the token ends the third, so the assignment
  // of 3 is seen by nobody and initial stays at 2.
  owner.reset();
  token.cancel();
  state = 3;
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_EQ(initial, 2);
  EXPECT_EQ(state.observerCount(), 0);
}

TEST(Observable, ListReportsChangeRecords) {
  ObservableList<QString> list;
  std::vector<zq::ListChange<QString>> seen;
  QObject owner;
  list.observe(&owner, [&](const auto& c) { seen.push_back(c); });
  // Replacing the whole list gives a single record. The contents then go from a, b to a, x, b,
  // then A, x, b, and finally A, x; with nothing reported for index 9, that makes four records.
  list.setItems({"a", "b"});
  list.insert(1, "x");
  list.replace(0, "A");
  list.removeAt(2);
  list.removeAt(9);  // out of range: ignored
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1].kind, zq::ChangeKind::Insertion);
  EXPECT_EQ(seen[1].indexes, QList<int>{1});
  EXPECT_EQ(seen[2].kind, zq::ChangeKind::Replacement);
  EXPECT_EQ(seen[2].oldElements, QList<QString>{"a"});
  EXPECT_EQ(seen[3].oldElements, QList<QString>{"b"});
  EXPECT_EQ(list.items(), (QList<QString>{"A", "x"}));
}

namespace {
struct Dynamic {
  Observable<int> commentCount{0};
};
}  // namespace

TEST(Observable, KeyPathFollowsTheRecordThatTheOuterPropertyHolds) {
  Observable<std::shared_ptr<Dynamic>> frame;
  auto first = std::make_shared<Dynamic>();
  // Set silently and before observing starts, so 3 appears later only as the old value in {4, 3}.
  first->commentCount.setSilently(3);
  frame.setSilently(first);
  std::vector<std::pair<int, int>> seen;
  auto owner = std::make_unique<QObject>();
  observePath(owner.get(), frame, &Dynamic::commentCount,
              std::function<void(const int&, const int&)>([&](const int& n, const int& o) { seen.emplace_back(n, o); }));
  first->commentCount = 4;
  auto second = std::make_shared<Dynamic>();
  second->commentCount.setSilently(9);
  frame = second;             // re-binds and reports the new record's value
  first->commentCount = 100;  // the old record is no longer watched
  second->commentCount = 10;
  frame = nullptr;
  // After a re-bind the old value is the last one seen through the path: 4 from the first record,
  // then 9 from the second. With no record held the path reads as 0, hence {0, 10}.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{4, 3}, {9, 4}, {10, 9}, {0, 10}}));
  // Binding the second record again adds the fifth entry, and the 11 assigned after the owner's
  // end must not add a sixth.
  frame = second;
  owner.reset();
  second->commentCount = 11;  // the owner is gone: nothing more
  EXPECT_EQ(seen.size(), 5u);
}

TEST(Observable, StreamWrappersShapeTheValues) {
  Observable<int> v(0);
  std::vector<int> out;
  QObject owner;
  std::function<void(const int&, const int&)> sink = [&](const int& n, const int&) { out.push_back(n); };
  // The outermost wrapper sees a value first, so the order matters: with distinct outside take, 2
  // and 3 would both get through. EveryAssignment is needed too, because otherwise the repeated 2
  // would not be reported and take would pass 2 and 3.
  v.observe(&owner, stream::skip<int>(1, stream::take<int>(2, stream::distinct<int>(sink))),
            int(ObserveOption::EveryAssignment));
  for (int x : {1, 2, 2, 3, 4}) v = x;
  EXPECT_EQ(out, (std::vector<int>{2}));  // 1 skipped; take(2) saw 2 and 2, distinct passed one
}

TEST(Observable, MergedValuesReachOneHandlerUntilTheHandleEndsThem) {
  Observable<bool> first(false), second(true);
  std::vector<bool> seen;
  auto owner = std::make_unique<QObject>();
  auto handle = observeMerged<bool>(owner.get(), [&](const bool& n, const bool&) { seen.push_back(n); },
                                    int(ObserveOption::Initial), first, second);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));  // each current value, in order
  first = true;
  second = false;
  second = false;  // no change: nothing
  EXPECT_EQ(seen, (std::vector<bool>{false, true, true, false}));
  // Both assignments that follow are real changes, so they would be recorded if the handle had not
  // ended the merge.
  handle.cancel();
  first = false;
  second = true;
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(first.observerCount() + second.observerCount(), 0);  // the first change after the end ended every part

  // Without Initial, and ended with the owner.
  seen.clear();
  // The returned handle is dropped, yet the observation goes on for as long as the owner lives. At
  // this point first is false and second is true, so both later assignments are changes, and only
  // the one before the owner's end is recorded.
  observeMerged<bool>(owner.get(), [&](const bool& n, const bool&) { seen.push_back(n); }, 0, first, second);
  EXPECT_TRUE(seen.empty());
  second = false;
  owner.reset();
  first = true;
  EXPECT_EQ(seen, (std::vector<bool>{false}));
}
