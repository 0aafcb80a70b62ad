# Thin wrapper for developers; the README's two commands go through setup.sh.
.PHONY: build play test clean
build:
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build
play: build
	cd build/game && ./kestrum
test: build
	cd build && ctest --output-on-failure -j$$(nproc)
clean:
	rm -rf build build-asan
