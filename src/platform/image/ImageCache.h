#pragma once
// The two tiers of cached images: memory (least recently used first out, bounded by the
// decoded bytes) and disk (caches/"imageCaches", one file per key named by the MD5 of
// the key, holding the image as downloaded). Thread-safe.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <limits>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace zq {

class ImageCache {
 public:
  ImageCache();
  ~ImageCache();

  // The app's cache; it empties its memory tier on a memory warning.
  static ImageCache& shared();

  // Seconds a disk file is kept by cleanDisk; the largest value means "never expires".
  void setMaxCacheAge(qint64 seconds) { m_maxAgeSeconds = seconds; }
  qint64 maxCacheAge() const { return m_maxAgeSeconds; }
  void setMaxMemoryCost(qint64 bytes);
  qint64 memoryCost() const;

  // Synchronous lookups; null images on a miss. A disk hit is decoded and kept in memory.
  QImage imageFromMemoryCache(const QString& key) const;
  QImage imageFromDiskCache(const QString& key);
  bool diskImageExists(const QString& key) const;
  static QString diskPathForKey(const QString& key);

  // Stores in memory and, when `data` is given, on disk.
  void store(const QString& key, const QImage& image, const QByteArray& data = {});
  void storeInMemory(const QString& key, const QImage& image);
  // A removal or clearing moves this on. A caller that reads a disk file off the main thread
  // takes it before the read and stores the result with storeInMemoryUnlessRemoved(), so a
  // removal that happened meanwhile is not undone by the old picture coming back.
  quint64 removalGeneration() const;
  void storeInMemoryUnlessRemoved(const QString& key, const QImage& image, quint64 generation);
  // Writes the downloaded bytes of `key`. Any thread (the downloader writes off main).
  static void storeOnDisk(const QString& key, const QByteArray& data);

  // Removes `key` from memory at once and from disk in the background; `completion` runs
  // on the main thread after the file is gone.
  void removeImage(const QString& key, std::function<void()> completion = nullptr);
  // Lets the memory tier go of `key` (a picture loaded for a file, not for a screen); the
  // disk tier keeps it, and a later load decodes it again.
  void evictFromMemory(const QString& key);
  void clearMemory();
  // Empties the disk tier in the background; `completion` runs on the main thread.
  void clearDisk(std::function<void()> completion = nullptr);
  // Removes disk files older than the maximum age.
  void cleanDisk();
  qint64 diskSize() const;
  int diskCount() const;

 private:
  struct Entry {
    QString key;
    QImage image;
    qint64 cost;
  };
  void storeLocked(const QString& key, const QImage& image);
  void eraseLocked(const QString& key);
  void trimLocked();
  static QString diskFolder();

  mutable std::mutex m_mutex;
  mutable std::list<Entry> m_lru;  // front: most recently used
  mutable std::unordered_map<QString, std::list<Entry>::iterator> m_index;
  qint64 m_cost = 0;
  quint64 m_removals = 0;  // guarded by m_mutex
  qint64 m_maxCost = 64 * 1024 * 1024;
  qint64 m_maxAgeSeconds = 7 * 24 * 3600;
};

}  // namespace zq
