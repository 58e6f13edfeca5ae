// Writes the games' sounds as WAV files into the folder given, for the desktop's resources.
#include <cstdio>
#include <string>

#include "game_sounds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds FOLDER\n");
        return 2;
    }
    for (awacam::TSound sound : awacam::AllSounds) {
        const std::string path = std::string(argv[1]) + "/" + awacam::SoundName(sound) + ".wav";
        const auto wav = awacam::SoundWav(sound);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(wav.data(), 1, wav.size(), file) != wav.size() ||
            std::fclose(file) != 0) {
            std::perror(path.c_str());
            return 1;
        }
    }
    return 0;
}
