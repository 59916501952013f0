/*
 * Stores and finds pictures in a memory list backed by a folder of files. m_lru keeps the entries
 * in order of use, m_index finds them by key and m_cost is their sum; the three must change
 * together under m_mutex, which the methods ending in Locked expect their caller to hold. Image
 * files are read, written and deleted outside that lock, so m_removals lets a slow reader notice a
 * removal that came in between.
 */
#include "platform/image/ImageCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/image/ImageCodec.h"

namespace zq {

ImageCache::ImageCache() = default;
ImageCache::~ImageCache() = default;

ImageCache& ImageCache::shared() {
  // The static is set up once even when threads race for it, and as the object is never deleted,
  // the pointer the observer captures stays valid.
  static ImageCache* cache = [] {
    auto* c = new ImageCache;  // lives for the process
    NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(kApplicationDidReceiveMemoryWarningNotification), nullptr,
        [c](const Notification&) { c->clearMemory(); });
    return c;
  }();
  return *cache;
}

QString ImageCache::diskFolder() {
  // Paths::caches() looks the folder up on disk (and makes it) on every call, which is once
  // per picture a list shows. The path is kept for the root it was made under; reading
  // needs no folder, and a write makes the missing ones itself.
  static std::mutex mutex;
  static QString root, folder;
  const QString current = Paths::root();
  std::lock_guard lock(mutex);
  // Folder and root are compared and replaced under one lock, so they always describe the same
  // root.
  if (folder.isEmpty() || root != current) {
    folder = Paths::caches() + QStringLiteral("/imageCaches");
    root = current;
  }
  return folder;
}

QString ImageCache::diskPathForKey(const QString& key) {
  // The hash gives 32 hex characters for a key of any length, so slashes or other special
  // characters in a key never reach the file name.
  return diskFolder() + '/' +
         QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex());
}

void ImageCache::setMaxMemoryCost(qint64 bytes) {
  std::lock_guard lock(m_mutex);
  m_maxCost = bytes;
  trimLocked();
}

qint64 ImageCache::memoryCost() const {
  std::lock_guard lock(m_mutex);
  return m_cost;
}

QImage ImageCache::imageFromMemoryCache(const QString& key) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_index.find(key);
  if (it == m_index.end()) return {};
  // splice() relinks the entry at the front without copying it, and the iterators in m_index stay
  // valid.
  m_lru.splice(m_lru.begin(), m_lru, it->second);
  return it->second->image;
}

QImage ImageCache::imageFromDiskCache(const QString& key) {
  if (QImage hit = imageFromMemoryCache(key); !hit.isNull()) return hit;
  const auto data = files::readAll(diskPathForKey(key));
  if (!data) return {};
  const QImage image = decodeImage(*data).image;
  // A file that cannot be decoded is not remembered, so the next lookup reads it again.
  if (!image.isNull()) storeInMemory(key, image);
  return image;
}

bool ImageCache::diskImageExists(const QString& key) const { return QFileInfo::exists(diskPathForKey(key)); }

void ImageCache::storeInMemory(const QString& key, const QImage& image) {
  if (image.isNull()) return;
  std::lock_guard lock(m_mutex);
  storeLocked(key, image);
}

quint64 ImageCache::removalGeneration() const {
  std::lock_guard lock(m_mutex);
  return m_removals;
}

void ImageCache::storeInMemoryUnlessRemoved(const QString& key, const QImage& image, quint64 generation) {
  if (image.isNull()) return;
  std::lock_guard lock(m_mutex);
  // The count covers the whole cache, not one key: if a caller took 4 and any removal has made it
  // 5, the picture is dropped, which costs only a later decode. Checking and storing under one
  // lock leaves no gap for a removal.
  if (m_removals != generation) return;
  storeLocked(key, image);
}

void ImageCache::eraseLocked(const QString& key) {
  const auto it = m_index.find(key);
  if (it == m_index.end()) return;
  m_cost -= it->second->cost;
  m_lru.erase(it->second);
  m_index.erase(it);
}

void ImageCache::storeLocked(const QString& key, const QImage& image) {
  // The old entry goes first, or its list node would stay behind and its cost would count twice.
  // Replacing 4 MB with 6 MB adds 2 MB.
  eraseLocked(key);
  const qint64 cost = imageCost(image);
  m_lru.push_front({key, image, cost});
  m_index[key] = m_lru.begin();
  m_cost += cost;
  trimLocked();
}

void ImageCache::trimLocked() {
  // An image larger than the whole budget is not kept at all.
  while (m_cost > m_maxCost && !m_lru.empty()) {
    // Eviction starts at the least recently used end: with a 64 MB limit, 60 MB held and 10 MB
    // added, entries go until at most 64 MB remain.
    m_cost -= m_lru.back().cost;
    // The key lives in the list entry, so the index must be cleared before pop_back() destroys it.
    m_index.erase(m_lru.back().key);
    m_lru.pop_back();
  }
}

void ImageCache::store(const QString& key, const QImage& image, const QByteArray& data) {
  storeInMemory(key, image);
  // Without data, a file already stored under this key stays as it was.
  if (!data.isEmpty()) storeOnDisk(key, data);
}

void ImageCache::storeOnDisk(const QString& key, const QByteArray& data) {
  files::makeDir(diskFolder());
  files::atomicWrite(diskPathForKey(key), data);
}

void ImageCache::removeImage(const QString& key, std::function<void()> completion) {
  {
    std::lock_guard lock(m_mutex);
    ++m_removals;
    eraseLocked(key);
  }
  // The path is worked out here rather than in the background task, so a root change in between
  // cannot point the deletion at another folder.
  const QString path = diskPathForKey(key);
  dispatchBackground(QueuePriority::Default, [path, completion = std::move(completion)] {
    QFile::remove(path);
    if (completion) dispatchMain(completion);
  });
}

void ImageCache::evictFromMemory(const QString& key) {
  std::lock_guard lock(m_mutex);
  // m_removals is left alone because the disk file is still good, and a read under way may store
  // its result.
  eraseLocked(key);
}

void ImageCache::clearMemory() {
  std::lock_guard lock(m_mutex);
  ++m_removals;
  m_lru.clear();
  m_index.clear();
  m_cost = 0;
}

void ImageCache::clearDisk(std::function<void()> completion) {
  {
    std::lock_guard lock(m_mutex);
    // Pictures already in memory stay available; only reads under way are kept from storing what
    // they find.
    ++m_removals;
  }
  const QString folder = diskFolder();
  dispatchBackground(QueuePriority::Background, [folder, completion = std::move(completion)] {
    // The folder itself goes as well; storeOnDisk() makes it again before writing.
    QDir(folder).removeRecursively();
    if (completion) dispatchMain(completion);
  });
}

void ImageCache::cleanDisk() {
  // Stopping here also keeps addSecs() below in range, as it turns seconds into milliseconds.
  if (m_maxAgeSeconds >= std::numeric_limits<qint64>::max() / 1000) return;  // never expires
  const QDateTime limit = Clock::current()->now().addSecs(-m_maxAgeSeconds);
  QDirIterator it(diskFolder(), QDir::Files);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    // Age counts from the last write, not the last use: at the default of 7 days, a file written 8
    // days ago goes even if it was read yesterday.
    if (info.lastModified().toUTC() < limit) QFile::remove(info.filePath());
  }
}

qint64 ImageCache::diskSize() const {
  qint64 total = 0;
  // Only files directly in the folder are visited, and a missing folder gives 0.
  QDirIterator it(diskFolder(), QDir::Files);
  while (it.hasNext()) total += QFileInfo(it.next()).size();
  return total;
}

int ImageCache::diskCount() const {
  int n = 0;
  QDirIterator it(diskFolder(), QDir::Files);
  while (it.hasNext()) {
    it.next();
    ++n;
  }
  return n;
}

}  // namespace zq
