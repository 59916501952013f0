#pragma once
// Where downloaded audio lives and how it is removed. One MP3 per chapter or programme
// audio, named by the audio's id, under "newdownload" (books, entity type 4) or
// "newdownload/programme" (every other entity type) in the documents folder.
#include "models/ZQBaseModel.h"

#include <QMetaType>
#include <QString>
#include <functional>
#include <memory>

namespace zq {

class ZQSection;
class ZQBook;
class ZQProgramme;

// Marks `path` as not to be backed up; the result is not checked.
void addSkipBackupAttributeToPath(const QString& path);
// The folder of the entity type, created (with the mark) when missing; empty when it
// cannot be made.
QString getNewDownPathWithEntityType(qint64 entityType);
// The folder + "<audioId>.mp3"; no file is created. Empty when there is no folder.
QString getDownAudioFilePathWithEntityId(qint64 audioId, qint64 entityType);
// 0 when there is no file or its size cannot be read.
qint64 fileSizeWithPath(const QString& path);
// Removes the audio's file if there is one; the database is not touched.
void deleteDownloadTMPFile(qint64 audioId, qint64 entityType);
void deleteLocalDamageAudioFile(qint64 audioId, qint64 entityType);

// Forgets one finished download: its row (and a chapter's local path), the entity's play
// history entry type when it was the last one, then the file.
void deleteOneCompleteDownloadMissionFromFilesystemWithSectionId(qint64 audioId, qint64 entityType);
// The same, then `completion`, then "ZQDownloadManagerNotificationDeleteOneDownloadFile".
void deleteOneCompleteDownloadMissionFromFileSystemWithEntityId(qint64 audioId, qint64 entityType,
                                                               const std::function<void()>& completion);
void deleteOneCompleteDownloadMissionFromFileSystemWithSection(const ZQSection& section,
                                                              const std::function<void()>& completion);
// Every finished download of the book or programme, then `completion`, then
// "ZQDownloadManagerNotificationDeleteAllDownloadedSection" with the entity as data.
void deleteAllCompleteDownloadMissionFromeFileSystemWithBook(const std::shared_ptr<ZQBook>& book,
                                                            const std::function<void()>& completion);
void deleteAllCompleteDownloadMissionFromFileSystemWithProgramme(const std::shared_ptr<ZQProgramme>& programme,
                                                                const std::function<void()>& completion);

}  // namespace zq

Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQBaseModel>)
