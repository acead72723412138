#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The real dialog on Qt's window-less platform; set before the application reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
