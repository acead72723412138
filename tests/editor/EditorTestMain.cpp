#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
#ifndef _WIN32
    // The real dialog on Qt's window-less platform; set before the application reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // On Windows that platform finds no fonts, so every letter would be a box: there the dialog
    // is drawn by the Windows platform (under Wine, on a virtual display), as a user sees it.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
