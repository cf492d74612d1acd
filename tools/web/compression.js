// What the browser can unpack itself, best first: 'brotli', 'gzip', or null for neither. The
// page fetches the game's files packed so, and the service worker keeps those same files.
function compression() {
  if (typeof DecompressionStream !== 'function') return null;
  try {
    new DecompressionStream('brotli');
    return 'brotli';
  } catch (e) {
    return 'gzip';
  }
}
