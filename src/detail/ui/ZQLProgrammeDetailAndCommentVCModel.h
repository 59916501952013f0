#pragma once
// The model of a programme's "详情.评论" page: the programme shown (one record shared with
// the programme screen and the audio list, merged into in place), its uploader, the related
// programmes, and the collected and liked states, which are read from the database on
// every question.
//
// A detail load reads the stored detail first. A stored detail counts only together with
// its stored uploader. isCacheValid answers whether that stored detail is still FRESH:
// stored (insert time not 0) strictly less than the "resRefresh" lifetime ago (1800 s
// without one). A fresh copy answers once and sends nothing; a stale one answers at once
// and again when the server has answered, so a load may answer twice, the first time
// before loadDataWithSuccessBlock returns. The server's code 20 (the programme is gone)
// is always reported, even after a stored copy was shown.
//
// Main thread only; request callbacks hold the model weakly, so a page closed during a
// request hears nothing.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"
#include "models/ZQEntityType.h"
#include "models/ZQServerCode.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <functional>
#include <memory>

namespace zq {

class ZQAnnouncer;
class ZQCollection;
class ZQListenCollection;
class ZQProgramme;

class ZQLProgrammeDetailAndCommentVCModel : public ZQBaseVCModel {
 public:
  static constexpr qint64 kEntityType = ZQPlayerEntityProgramme;
  static constexpr qint64 kRecommendSize = 6;
  // The service's status for a programme that does not exist or was removed.
  static constexpr qint64 kMissingCode = ZQErrorCodeOffShelf;
  // A reply that carries no usable programme.
  static constexpr qint64 kBadReplyCode = ZQErrorCodeBadReply;

  using DetailSuccess = std::function<void(ZQLProgrammeDetailAndCommentVCModel* model)>;
  using DetailFailure = std::function<void(const ZQErrorPtr& error, ZQLProgrammeDetailAndCommentVCModel* model)>;
  using RecommendSuccess =
      std::function<void(const ZQList<ZQProgramme>& list, ZQLProgrammeDetailAndCommentVCModel* model)>;

  explicit ZQLProgrammeDetailAndCommentVCModel(QObject* parent = nullptr);

  std::shared_ptr<ZQProgramme> programme;
  // Element 0 is the uploader; none until a load finds one.
  ZQOptionalList<ZQAnnouncer> announcers;
  // None until the related-programme load succeeds.
  ZQOptionalList<ZQProgramme> recommendPrograms;

  // Read from the database at every call; the setters keep a flag nothing reads.
  bool isMarked() const;
  void setMarked(bool marked) { m_marked = marked; }
  bool isLike() const;
  void setLike(bool like) { m_like = like; }

  void loadDataWithSuccessBlock(DetailSuccess success, DetailFailure failure);
  void loadDataWithSuccessBlock(Success success, Failure failure) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  // Sends the detail request and merges and stores the reply; the detail row is written
  // after `success` has run. A reply without a programme object fails with code 1000.
  void getDataFromServerWithSuccess(std::function<void()> success, std::function<void(const ZQErrorPtr&)> failure);
  // Merges the stored detail into `programme`; true only when its uploader is stored too.
  bool cachedData() override;
  // True while the stored detail is fresh (see above).
  bool isCacheValid() const override;

  // Up to six related programmes, never stored; a failure keeps the previous list.
  void loadProgramRecommendSuccess(RecommendSuccess success, DetailFailure failure);

  bool markProgrammeWithListenCollection(const ZQListenCollection& collection);
  bool unmarkProgrammeWithCollection(const std::shared_ptr<ZQCollection>& collection);

 private:
  qint64 programmeId() const;

  bool m_marked = false;
  bool m_like = false;
};

}  // namespace zq
