#include "app/QV_Main.h"
#include "song/QV_MidiFunctions.h"

#include <gtest/gtest.h>

TEST(MainWindow, OpensWithTheProgramTitle)
{
    TMainForm Form;
    Form.show();
    EXPECT_EQ(Form.windowTitle(), "Tessarine 13");
    EXPECT_TRUE(Form.isVisible());
    EXPECT_FALSE(Form.MidiFileLoaded);
}
