/*
 * Maps an entity type and audio id to an MP3 path, and removes finished downloads from the
 * database and the disk. No path is kept in memory: each call works it out again from the
 * documents folder. The functions that forget a finished download all end in
 * deleteOneCompleteDownloadMissionFromFilesystemWithSectionId, which updates the database before
 * it removes the file. The variants that take a completion run it next and post their notification
 * last, so observers hear of the deletion after the caller does.
 */
#include "download/DownloadFiles.h"

#include "data/ZQDBManager.h"
#include "download/DownloadNotifications.h"
#include "models/ZQBook.h"
#include "models/ZQEntityType.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "download/DownloadLog.h"
#include "platform/foundation/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zq {

namespace {
}

void addSkipBackupAttributeToPath(const QString& path) { files::setSkipBackup(path); }

QString getNewDownPathWithEntityType(qint64 entityType) {
  const QString documents = Paths::documents();
  // Without this check an empty documents path would give "/newdownload" at the root of the file
  // system.
  if (documents.isEmpty()) return QString();
  const QString folder = documents + (entityType == ZQPlayerEntityBook ? QStringLiteral("/newdownload")
                                                                : QStringLiteral("/newdownload/programme"));
  // mkpath also makes missing parents, so the programme folder can be created before any book was
  // downloaded.
  if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) return QString();
  addSkipBackupAttributeToPath(folder);
  return folder;
}

QString getDownAudioFilePathWithEntityId(qint64 audioId, qint64 entityType) {
  const QString folder = getNewDownPathWithEntityType(entityType);
  if (folder.isEmpty()) return QString();
  // Audio 42 gives "newdownload/42.mp3" for a book and "newdownload/programme/42.mp3" otherwise,
  // so equal ids of the two kinds do not collide.
  return folder + QStringLiteral("/%1.mp3").arg(audioId);
}

qint64 fileSizeWithPath(const QString& path) {
  if (path.isEmpty()) return 0;
  const QFileInfo info(path);
  if (!info.exists()) return 0;
  // A missing file returns 0 quietly above; a folder standing at the path also gives 0 but leaves
  // a debug line.
  if (!info.isFile()) {
    qCDebug(lcDownload) << "fm error=not a file:" << path;
    return 0;
  }
  return info.size();
}

void deleteDownloadTMPFile(qint64 audioId, qint64 entityType) {
  const QString path = getDownAudioFilePathWithEntityId(audioId, entityType);
  if (!path.isEmpty() && QFileInfo::exists(path)) QFile::remove(path);
}

void deleteLocalDamageAudioFile(qint64 audioId, qint64 entityType) { deleteDownloadTMPFile(audioId, entityType); }

void deleteOneCompleteDownloadMissionFromFilesystemWithSectionId(qint64 audioId, qint64 entityType) {
  auto& db = ZQDBManager::shareDBManager();
  const qint64 entityId = db.queryEntityIdWithByAudioId(audioId, entityType);
  db.updateDownloadStatusAndSetLoclPathNull(audioId, entityType);
  // Counted after the update above, so this audio is no longer included. With two finished
  // chapters, deleting the first leaves 1 and the history stays; deleting the second leaves 0 and
  // the enter type is set to 0.
  if (db.queryAllDownloadedAudiosCountInDownloadTableWithEntityId(entityId, entityType) == 0) {
    db.updateHistoryEnterType(0, entityId, entityType);
  }
  deleteDownloadTMPFile(audioId, entityType);
}

void deleteOneCompleteDownloadMissionFromFileSystemWithEntityId(qint64 audioId, qint64 entityType,
                                                               const std::function<void()>& completion) {
  deleteOneCompleteDownloadMissionFromFilesystemWithSectionId(audioId, entityType);
  if (completion) completion();
  sendNotificationWithName(QString::fromLatin1(ZQDownloadManagerNotificationDeleteOneDownloadFile),
                           QVariantMap{{QStringLiteral("entityId"), audioId}, {QStringLiteral("entityType:"), entityType}});
}

void deleteOneCompleteDownloadMissionFromFileSystemWithSection(const ZQSection& section,
                                                              const std::function<void()>& completion) {
  deleteOneCompleteDownloadMissionFromFileSystemWithEntityId(section.sId, ZQPlayerEntityBook, completion);
}

// A null book deletes nothing, yet the completion still runs and the notification is still posted,
// with a null pointer as its data.
void deleteAllCompleteDownloadMissionFromeFileSystemWithBook(const std::shared_ptr<ZQBook>& book,
                                                            const std::function<void()>& completion) {
  if (book) {
    const auto chapters = ZQDBManager::shareDBManager().queryAllDownloadedAudioByEntityId(book->bId, ZQPlayerEntityBook, 0);
    for (const auto& model : chapters) {
      // The cast gives null for a record of another type, which is then skipped.
      if (const auto* section = dynamic_cast<const ZQSection*>(model.get())) {
        deleteOneCompleteDownloadMissionFromFilesystemWithSectionId(section->sId, ZQPlayerEntityBook);
      }
    }
  }
  if (completion) completion();
  // Cast to the base pointer because a QVariant is read back by its exact type: receivers ask for
  // a ZQBaseModel pointer, whether a book or a programme was cleared.
  sendNotificationWithName(QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllDownloadedSection),
                           QVariant::fromValue(std::static_pointer_cast<ZQBaseModel>(book)));
}

void deleteAllCompleteDownloadMissionFromFileSystemWithProgramme(const std::shared_ptr<ZQProgramme>& programme,
                                                                const std::function<void()>& completion) {
  if (programme) {
    const auto audios =
        ZQDBManager::shareDBManager().queryAllDownloadedAudioByEntityId(programme->pId, ZQPlayerEntityProgramme, 0);
    for (const auto& model : audios) {
      if (const auto* audio = dynamic_cast<const ZQProgrammeAudio*>(model.get())) {
        deleteOneCompleteDownloadMissionFromFilesystemWithSectionId(audio->aId, ZQPlayerEntityProgramme);
      }
    }
  }
  if (completion) completion();
  sendNotificationWithName(QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllDownloadedSection),
                           QVariant::fromValue(std::static_pointer_cast<ZQBaseModel>(programme)));
}

}  // namespace zq
