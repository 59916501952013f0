#pragma once
// The input level of one channel, in decibels (0 is full scale).
namespace zq {

struct ZQRecordMeterState {
  float mAveragePower = -160;
  float mPeakPower = -160;
};

}  // namespace zq
