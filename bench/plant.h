/*
 * Builds a whole data folder on disk in the constructor and deletes it in the destructor. Records
 * are encoded into byte buffers, one buffer per file, and each buffer is written in a single go
 * through plain streams at real paths under `root_`. The data root is process-wide and is pointed
 * at the new folder last, so with several plants alive the newest one is current until `use()` is
 * called on another.
 */
#pragma once
// A generated plant for the benchmarks: `products` products on the summary plan (at most 1000)
// and on an open plan with a total line each, `parts` parts per product (every tenth borrowed
// from the product before), their part files and working copies, and a route file of three
// steps for every own part when asked, all route files in one folder. The files are written without a
// flush, as a copied-in data folder would be.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "dialogs/dialog_handoff_record.h"
#include "records/data_path.h"
#include "records/part_record.h"
#include "records/plan_line_record.h"
#include "records/record_file.h"
#include "records/summary_source_record.h"

namespace bench {

class Plant {
public:
    static constexpr const char* planName = "20260305JH.ddj";
    // Has to name the same file as `planName`: the plan is written under that name, while the
    // handoff record carries this path.
    static constexpr const char* planPath = "MOLVA\\计划文件\\20260305JH.ddj";

    Plant(int products, int parts, bool routes = false,
          const std::filesystem::path& parent = std::filesystem::temp_directory_path())
        : products_(products), parts_(parts) {
        std::string pattern = (parent / "corvane-plant-XXXXXX").string();
        // mkdtemp replaces the X's in `pattern` itself, so afterwards it holds the real folder
        // path.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
        root_ = pattern;
        // The output streams create no folders, so these must exist before the first write.
        for (const char* folder :
             {"MOLVA/XTWJ/ljk", "MOLVA/XTWJ/ljkb", "MOLVA/XTWJ/CJWJ", "MOLVA/计划文件", "MOLVA/文本文件"})
            std::filesystem::create_directories(root_ / folder);
        records::Bytes summary, plan;
        for (int p = 1; p <= products; ++p) {
            const std::string key = modelKey(p);
            records::PlanLineRecord line;
            line.lineNo = static_cast<std::int16_t>(p);
            line.modelKey = key;
            // Gives 10 to 16. The SQLite yardstick in production_bench.cpp repeats this formula,
            // so change both together.
            line.plannedQty = 10 + p % 7;
            append(summary, line);
            line.lineNo = static_cast<std::int16_t>(2 * p - 1);
            append(plan, line);
            records::PlanLineRecord total;
            total.lineNo = static_cast<std::int16_t>(2 * p);
            total.lineKind = records::totalLineKind;
            total.plannedQty = line.plannedQty;
            total.stock = p;
            append(plan, total);
            records::Bytes partBytes;
            for (int n = 1; n <= parts; ++n) {
                records::PartRecord part;
                part.partNo = static_cast<std::int16_t>(n);
                part.name = "零件" + std::to_string(n);
                part.qtyPerProduct = 1 + n % 4;
                part.stock = 40 + (n * 7 + p) % 300;
                part.signature = "2026-3-5 9:05:33/王五";
                // Product 1 has no predecessor, so its tenth parts stay its own. Part 20 of
                // product 3 borrows part 19 of product 2; a lent number ends in 9, so a lender is
                // never itself borrowed.
                if (n % 10 == 0 && p > 1) {
                    part.lendingProduct = modelKey(p - 1);
                    part.lendingPartNo = static_cast<std::int16_t>(n - 1);
                    part.borrowedPartName = "零件" + std::to_string(n - 1);
                } else if (routes) {
                    // Set before the part is encoded below, so that the record carries its route's
                    // name.
                    part.routeFile = records::routeFileName(key, part.name.value());
                    records::Bytes route;
                    for (int step = 1; step <= 3; ++step) {
                        records::Bytes one(40, 0);
                        one[0] = static_cast<std::uint8_t>(step);
                        one[22] = static_cast<std::uint8_t>(step + 1);
                        route.insert(route.end(), one.begin(), one.end());
                    }
                    writeWhole(root_ / "MOLVA/XTWJ/CJWJ" / part.routeFile.value(), route);
                }
                append(partBytes, part);
            }
            // The same bytes go to both folders, so working copies start out equal to the part
            // files.
            writeWhole(root_ / "MOLVA/XTWJ/ljk" / (key + ".dat"), partBytes);
            writeWhole(root_ / "MOLVA/XTWJ/ljkb" / (key + ".dat"), partBytes);
        }
        writeWhole(root_ / "MOLVA/XTWJ/ljjh.dat", summary);
        writeWhole(root_ / "MOLVA/计划文件" / planName, plan);
        records::SummarySourceRecord source;
        source.planName = planName;
        writeWhole(root_ / "MOLVA/XTWJ/bjm.DAT", records::encodeRecord(source));
        dialogs::DialogHandoffRecord handoff;
        handoff.path = planPath;
        handoff.callerCode = 2;
        writeWhole(root_ / "MOLVA/XTWJ/LSCD2.DAT", records::encodeRecord(handoff));
        records::setDataRoot(root_);
    }
    ~Plant() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would delete the folder while the other object still used it.
    Plant(const Plant&) = delete;
    Plant& operator=(const Plant&) = delete;

    static std::string modelKey(int p) { return "YB" + std::to_string(p) + "-4D2"; }
    int products() const { return products_; }
    int parts() const { return parts_; }
    const std::filesystem::path& root() const { return root_; }
    void use() const { records::setDataRoot(root_); }

private:
    template <class R>
    static void append(records::Bytes& bytes, const R& record) {
        // Records lie back to back without separators, so record n is found by its position alone.
        const records::Bytes encoded = records::encodeRecord(record);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    static void writeWhole(const std::filesystem::path& path, const records::Bytes& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    int products_;
    int parts_;
    std::filesystem::path root_;
};

}  // namespace bench
