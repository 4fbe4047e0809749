// The tests' settings record maker: fields land where the table puts them,
// and a name the table does not know fails the test instead of setting
// nothing.

#include "RecordBytes.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(RecordBytes, FieldsLandAtTheirPositionsAndTheRestIsFiller)
{
    const QByteArray record = recordBytes({{"Language", "1"}, {"SpeedUnit", "3"}, {"BaudRate", "9600"}});
    ASSERT_EQ(record.size(), settings::SettingsRecordLength);
    EXPECT_EQ(record.mid(4, 1), "1");
    EXPECT_EQ(record.mid(9, 1), "3");
    EXPECT_EQ(record.mid(59, 5), "9600 ") << "blank-padded to the field's width";
    EXPECT_EQ(record.left(4), "####");
    EXPECT_EQ(record.mid(5, 4), "####");
}

TEST(RecordBytes, AnUnknownFieldNameFailsTheTestNamingIt)
{
    // A misspelt name among good ones, and a name in the wrong case.
    EXPECT_NONFATAL_FAILURE(recordBytes({{"Language", "1"}, {"SpeedUnti", "3"}}), "\"SpeedUnti\"");
    EXPECT_NONFATAL_FAILURE(recordBytes({{"soundon", "1"}}), "no field named \"soundon\"");
}
