/*
 * Names the data folders under MOLVA, one function for each subfolder, and requests the whole tree
 * in one call through the record layer.
 */
#include "app/ma.h"

#include "records/data_path.h"

namespace app::MA {

// This folder is the parent of CPWJ, ljk, CJWJ, ncnw and ljkb, so it is requested before them.
void createSystemDirectory() { records::createDataDirectory("MOLVA\\XTWJ"); }
void createProductDirectory() { records::createDataDirectory("MOLVA\\XTWJ\\CPWJ"); }
void createPartDirectory() { records::createDataDirectory("MOLVA\\XTWJ\\ljk"); }
void createRouteDirectory() { records::createDataDirectory("MOLVA\\XTWJ\\CJWJ"); }
void createAccountDirectory() { records::createDataDirectory("MOLVA\\XTWJ\\ncnw"); }
void createPlanDirectory() { records::createDataDirectory("MOLVA\\计划文件"); }
void createReportDirectory() { records::createDataDirectory("MOLVA\\报表文件"); }
void createBackupDirectory() { records::createDataDirectory("MOLVA\\bfwj"); }
void createTextDirectory() { records::createDataDirectory("MOLVA\\文本文件"); }
void createWorkingPartDirectory() { records::createDataDirectory("MOLVA\\XTWJ\\ljkb"); }

// Parents come before children: MOLVA first, then XTWJ, then the folders inside them. Keep that
// order when adding a folder.
void createDataDirectories() {
    records::createDataDirectory("MOLVA");
    createSystemDirectory();
    createProductDirectory();
    createPartDirectory();
    createRouteDirectory();
    createAccountDirectory();
    createPlanDirectory();
    createReportDirectory();
    createBackupDirectory();
    createTextDirectory();
    createWorkingPartDirectory();
}

}  // namespace app::MA
