#pragma once
// Item rows as an upload carried them. A reply applies to a row only while it still holds
// the record state, collection and change time it had when the upload was built, so a row
// changed again meanwhile stays pending for the next upload.
#include <QList>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQCollection;

struct ZQCarriedRow {
  qint64 entityId = 0;
  qint64 entityType = 0;
  qint64 recordState = 0;
  qint64 folderId = 0;
  double updateTime = 0;
};

namespace collectionrows {

// The rows of the items as they are stored now; items without a row are left out.
QList<ZQCarriedRow> capture(const ZQList<ZQCollection>& items);
// Rows read by the database's item queries (their stateType holds the record state).
QList<ZQCarriedRow> fromStoredItems(const ZQList<ZQCollection>& items);
// The rows still unchanged become synced; the others are left alone. One transaction.
bool markSynced(const QList<ZQCarriedRow>& rows);
// The rows still unchanged are deleted. One transaction.
bool removeUnchanged(const QList<ZQCarriedRow>& rows);
// Marks each item's row deleted (pending removal) with the change time now, whatever its
// state: the row stays until a removal upload is accepted. One transaction.
bool markDeleted(const ZQList<ZQCollection>& items);
// Leaves out the items whose entity has a local change waiting for upload (record state 0
// or -1): a pending change wins over what the server sent.
ZQList<ZQCollection> withoutPendingEntities(const ZQList<ZQCollection>& items);

}  // namespace collectionrows
}  // namespace zq
