#pragma once
// The audio session on Qt Multimedia's device list (part of the media module): route
// changes when the default output goes away.
#include "platform/media/AudioSession.h"

class QMediaDevices;

namespace zq {

class QtAudioSession final : public AudioSession {
 public:
  QtAudioSession();
  bool setCategory(Category category, QString* error) override;
  bool setActive(bool active, QString* error) override;
  Category category() const override { return m_category; }
  bool isActive() const override { return m_active; }
  float outputVolume() const override;
  // Qt Multimedia lists at least one audio output.
  bool hasOutput() const override;
  static QString portTypeForDescription(const QString& description);
  // The port type of the default output when it is no longer among `outputIds`, else none.
  static std::optional<QString> lostDefaultOutputPort(const QByteArray& defaultId, const QString& description,
                                                      const QList<QByteArray>& outputIds);

 private:
  void onOutputsChanged();
  QMediaDevices* m_devices;
  QByteArray m_defaultOutputId;
  QString m_defaultOutputDescription;
  Category m_category = Category::Playback;
  bool m_active = false;
};

}  // namespace zq
