// Placeholder: filled in with the encoder.
