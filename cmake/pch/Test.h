// Precompiled for the test programs: the library set, QtWidgets, GoogleTest and GoogleMock.
// Only third-party headers belong here (see Library.h).
#include "Library.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <condition_variable>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
