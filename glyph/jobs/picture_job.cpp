// Pictures, each read from its file and taken to the display's dots, as one table.
#include <system_error>

#include "base/file_system.h"
#include "glyph/jobs/job.h"
#include "glyph/pictures/picture_file.h"

namespace drelvo {

// Stops at the first picture that fails, with one message and succeeded not set; the pictures read
// before it stay in the result. A job without pictures succeeds with an empty list.
JobResult RunPictureJob(const ConversionJob& job) {
    JobResult result;
    // A pointer, not a copy: the job's layout must outlive the result.
    result.pictures.layout = &job.layout;
    result.pictures.rule = job.pictureRule;
    std::vector<std::string> names;
    for (const std::string& path : job.pictures) {
        const auto fail = [&](const std::string& why) {
            result.messages.push_back(
                {.kind = MessageKind::Failure, .words = DisplayPath(path) + ": " + why});
        };
        const std::optional<ReadOnlyFile> file = ReadOnlyFile::Open(path);
        if (!file) {
            fail(KindOfFile(path) == FileKind::Missing ? "no such file"
                                                       : "cannot be read as a picture file");
            return result;
        }
        try {
            const std::shared_ptr<const MappedFile> content = file->Map();
            const PictureFile picture = ReadPicture(content->Bytes());
            // Asked after ReadPicture, since a change during the reading would escape an earlier
            // look.
            if (content->Changed()) {
                fail("the file changed while it was read");
                return result;
            }
            TablePicture entry{PictureName(path, names), path,
                               PictureDots(picture, job.pictureRule)};
            // The name is copied before the entry is moved away on the next line, and PictureName
            // gets it in the list for the next picture.
            names.push_back(entry.name);
            result.pictures.pictures.push_back(std::move(entry));
        } catch (const PictureError& error) {
            fail(error.what());
            return result;
        } catch (const std::system_error& error) {
            fail(error.code().message());
            return result;
        }
    }
    result.succeeded = true;
    return result;
}

}  // namespace drelvo
